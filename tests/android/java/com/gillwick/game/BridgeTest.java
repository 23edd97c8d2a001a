package com.gillwick.game;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Plays the host application: loads the game library, starts it, runs frames, sends it to the
 * background and back, and calls its callbacks from a thread of its own. The host classes of this
 * package record what the game asks of them; the test's own library (TestProbe) looks into the
 * game. Arguments: library, probe library, asset folder, data folder.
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
        System.load(new File(args[1]).getAbsolutePath());
        String assets = args[2];
        File data = new File(args[3]);

        GillwickNative.nativeInit(640, 1136, assets, data.getPath());
        List<String> launch = HostLog.take();
        check(has(launch, "FlurryBridge.startSession"), "launch starts the analytics session: " + launch);
        check(has(launch, "TapjoyBridge.startTapjoySession"), "launch starts Tapjoy's session");
        check(has(launch, "GillwickActivity.cancelAllNotifications"), "launch withdraws pending reminders");
        check(has(launch, "TapjoyBridge.setUserLevel:1"), "a new player reports user level 1");
        check(launch.indexOf("FlurryBridge.startSession") < launch.indexOf("TapjoyBridge.startTapjoySession"),
              "the analytics session starts before Tapjoy's");

        frames(480); // logo, title, poster, into the play scene
        // The rewarded video: the host has one and plays it; the provider's events, from the host's
        // thread, stop and restart the game; the coins come once, on the next return.
        AdColonyBridge.videoReady = true;
        HostLog.take();
        boolean asked = TestProbe.requestVideo();
        for (int i = 0; i < 300 && !asked; ++i) { // the play scene may still be fading in
            frames(1);
            asked = TestProbe.requestVideo();
        }
        check(asked, "a hub runs to offer the video");
        check(has(HostLog.take(), "AdColonyBridge.showVideo"), "the host is asked to play its video");
        int coins = TestProbe.coins();
        Thread provider = new Thread(() -> AdColonyBridge.onAdColonyAdStartedInZone("zone"));
        provider.start();
        provider.join();
        frames(2);
        check(!TestProbe.animating(), "the game stands still under the video");
        Thread finished = new Thread(() -> AdColonyBridge.onAdColonyAdAttemptFinished(true, "zone"));
        finished.start();
        finished.join();
        frames(2);
        check(TestProbe.animating(), "the game runs again after the video");
        // The host's frame time is capped as the desktop's and the browser's are.
        float[][] steps = {
            {5.0f, 0.1f}, {Float.NaN, 0}, {-1, 0}, {Float.POSITIVE_INFINITY, 0.1f}, {0.02f, 0.02f}};
        for (float[] step : steps) {
            GillwickNative.nativeRender(step[0]);
            check(TestProbe.deltaTime() == step[1],
                  "a frame of " + step[0] + " s steps " + TestProbe.deltaTime());
        }
        frames(120);
        check(TestProbe.coins() == coins, "no coins while the game stays in the foreground");
        GillwickNative.nativeOnPause();
        GillwickNative.nativeOnResume();
        frames(90);
        check(TestProbe.coins() == coins + 25, "25 coins on the return: " + coins + " -> " + TestProbe.coins());
        GillwickNative.nativeOnPause();
        GillwickNative.nativeOnResume();
        frames(90);
        check(TestProbe.coins() == coins + 25, "one video pays once: " + TestProbe.coins());
        AdColonyBridge.videoReady = false;
        HostLog.take();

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

        TestProbe.install();
        // Two fingers, the first lifted first: each finger's events reach its own touch.
        GillwickNative.nativeTouch(0, 1, 20, 20);
        GillwickNative.nativeTouch(0, 2, 600, 20);
        GillwickNative.nativeTouch(1, 2, 610, 30);
        GillwickNative.nativeTouch(2, 1, 20, 20);
        GillwickNative.nativeTouch(2, 2, 610, 30);
        GillwickNative.nativeTouch(0, 3, 20, 20);
        GillwickNative.nativeTouch(3, 3, 20, 20);
        String touches = TestProbe.takeTouchLog();
        check(touches.equals("began1 began2 moved2 ended1 ended2 began3 cancelled3 "),
              "each finger's move, end and cancel reach its own touch: " + touches);
        frames(2);

        // Text beyond the 16-bit range both ways: the game's UTF-8 and Java's strings agree.
        String fish = "Zovuvu \uD83D\uDC1F \uBB3C\uACE0\uAE30";
        TestProbe.logEvent(fish.getBytes(StandardCharsets.UTF_8));
        List<String> logged = HostLog.take();
        check(logged.contains("FlurryBridge.logEvent:" + fish), "a host call carries an emoji intact: " + logged);
        Thread placement = new Thread(() -> TapjoyBridge.onContentReady("\uD83C\uDFC6 " + fish));
        placement.start();
        placement.join();
        frames(2);
        String arrived = new String(TestProbe.lastPlacement(), StandardCharsets.UTF_8);
        check(arrived.equals("\uD83C\uDFC6 " + fish), "a callback's emoji reaches the game as UTF-8: " + arrived);
        // A replay destroys the hub that listened before the probe; the new one takes the bridge,
        // and the probe's going must not hand it back to the one that is gone.
        check(TestProbe.replay(), "a hub runs to replay");
        frames(180);
        TestProbe.uninstall();
        check(TestProbe.tapjoyHeardByRunningHub(), "Tapjoy's callbacks go to the running hub after a replay");

        // A new surface: the running game takes its size, and is not launched again.
        HostLog.take();
        GillwickNative.nativeInit(720, 1280, assets, data.getPath());
        float[] size = TestProbe.frameSize();
        check(size[0] == 720 && size[1] == 1280, "a new surface brings its size: " + size[0] + "x" + size[1]);
        check(HostLog.take().isEmpty(), "a new surface does not launch the game again");
        check(!TestProbe.drawing(), "a surface without a GL context leaves the director no back end");
        frames(5);
        TestProbe.logEvent("after".getBytes(StandardCharsets.UTF_8));
        check(HostLog.take().contains("FlurryBridge.logEvent:after"), "the host is still reached after a new surface");
        // onSurfaceChanged: the same surface at a new size.
        GillwickNative.nativeResize(800, 1280);
        size = TestProbe.frameSize();
        check(size[0] == 800 && size[1] == 1280, "a resize brings its size: " + size[0] + "x" + size[1]);
        check(HostLog.take().isEmpty(), "a resize does not launch the game again");

        // Android's UI thread sends touches, the back key and the life cycle while the GL thread
        // draws: each reaches the game on the GL thread at the start of a frame, in order.
        TestProbe.install();
        TestProbe.takeTouchLog();
        // A burst of taps for each of 240 frames, begun just before the frame and sent while it runs.
        final int raceFrames = 240;
        AtomicInteger go = new AtomicInteger(-1);
        AtomicInteger begun = new AtomicInteger(-1);
        AtomicInteger taps = new AtomicInteger();
        Thread ui = new Thread(() -> {
            for (int frame = 0; frame < raceFrames; ++frame) {
                while (go.get() < frame) Thread.onSpinWait();
                begun.set(frame);
                for (int i = 0; i < 25; ++i) {
                    GillwickNative.nativeTouch(0, 7, 320, 1100);
                    GillwickNative.nativeTouch(1, 7, 322, 1098);
                    GillwickNative.nativeTouch(2, 7, 322, 1098);
                    if (taps.incrementAndGet() % 50 == 0) GillwickNative.nativeBackKey();
                    if (taps.get() % 700 == 0) {
                        GillwickNative.nativeOnPause();
                        GillwickNative.nativeOnResume();
                    }
                }
            }
        });
        ui.start();
        for (int frame = 0; frame < raceFrames; ++frame) {
            go.set(frame);
            while (begun.get() < frame) Thread.onSpinWait();
            frames(1);
        }
        ui.join();
        frames(1);
        String raced = TestProbe.takeTouchLog();
        // Whatever the screens did with them, every touch the game heard began, moved and ended whole.
        String[] heard = raced.trim().isEmpty() ? new String[0] : raced.trim().split(" ");
        boolean whole = heard.length % 3 == 0;
        for (int i = 0; whole && i < heard.length; i += 3) {
            whole = heard[i].equals("began7") && heard[i + 1].equals("moved7")
                    && (heard[i + 2].equals("ended7") || heard[i + 2].equals("cancelled7"));
        }
        check(heard.length > 0 && whole, "the UI thread's touches arrive whole and in order: "
                                         + raced.substring(0, Math.min(raced.length(), 200)));
        System.out.println("UI thread: " + taps.get() + " taps over " + raceFrames + " frames, "
                           + heard.length / 3 + " heard");
        GillwickNative.nativeTouch(0, 8, 320, 1100);
        check(TestProbe.takeTouchLog().equals("began8 "), "on the GL thread a touch is handled at once");
        GillwickNative.nativeTouch(3, 8, 320, 1100);
        TestProbe.uninstall();

        System.out.println(checks - failures + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
