package com.gillwick.game;

import java.io.File;
import java.nio.file.Files;
import java.util.List;

/**
 * Plays the host application: loads the game library, starts it, runs frames, sends it to the
 * background and back, and calls its callbacks from a thread of its own. The host classes of this
 * package record what the game asks of them. Arguments: library, asset folder, data folder.
 */
public final class BridgeTest {
    private static int failures = 0;
    private static int checks = 0;

    private static void check(boolean condition, String what) {
        ++checks;
        if (!condition) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static boolean has(List<String> calls, String call) { return calls.contains(call); }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) GillwickNative.nativeRender(1.0f / 60);
    }

    public static void main(String[] args) throws Exception {
        System.load(new File(args[0]).getAbsolutePath());
        String assets = args[1];
        File data = new File(args[2]);

        GillwickNative.nativeInit(640, 1136, assets, data.getPath());
        List<String> launch = HostLog.take();
        check(has(launch, "FlurryBridge.startSession"), "launch starts the analytics session: " + launch);
        check(has(launch, "TapjoyBridge.startTapjoySession"), "launch starts Tapjoy's session");
        check(has(launch, "GillwickActivity.cancelAllNotifications"), "launch withdraws pending reminders");
        check(has(launch, "TapjoyBridge.setUserLevel:1"), "a new player reports user level 1");
        check(launch.indexOf("FlurryBridge.startSession") < launch.indexOf("TapjoyBridge.startTapjoySession"),
              "the analytics session starts before Tapjoy's");

        frames(480); // logo, title, poster, into the play scene
        GillwickNative.nativeTouch(0, 1, 320, 568);
        GillwickNative.nativeTouch(2, 1, 320, 568);
        GillwickNative.nativeBackKey();
        frames(10);

        HostLog.take();
        GillwickNative.nativeOnPause();
        List<String> background = HostLog.take();
        int reminders = 0;
        for (String call : background) {
            if (call.startsWith("GillwickActivity.registerLocalNotification:")) ++reminders;
        }
        check(reminders == 7, "seven reminders are handed over: " + background);
        check(has(background, "FlurryBridge.logBackgroundEvent:Background:0"), "Background is logged with 0 runs");
        check(background.get(background.size() - 1).equals("TapjoyBridge.endTapjoySession"),
              "Tapjoy's session ends last");
        File store = new File(data, "UserDefault.json");
        check(store.isFile() && new String(Files.readAllBytes(store.toPath())).contains("\"DATA\""),
              "the record is stored in the data folder");

        GillwickNative.nativeOnResume();
        List<String> foreground = HostLog.take();
        check(foreground.size() >= 3 && foreground.get(0).equals("GillwickActivity.cancelAllNotifications"),
              "returning withdraws the reminders first: " + foreground);
        check(has(foreground, "FlurryBridge.logEvent:Foreground"), "Foreground is logged");
        check(has(foreground, "TapjoyBridge.startTapjoySession"), "Tapjoy's session starts again");

        // Callbacks from another thread before any hub has registered are dropped.
        Thread host = new Thread(() -> {
            TapjoyBridge.onContentReady("App Launch");
            TapjoyBridge.onContentDismiss("VideoRewardPlacement");
            AdColonyBridge.onAdColonyAdAttemptFinished(true, "zone");
            SocialBridge.onCancelCallback();
        });
        host.start();
        host.join();
        frames(5);
        check(HostLog.take().isEmpty(), "dropped callbacks reach nothing");

        System.out.println(checks - failures + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
