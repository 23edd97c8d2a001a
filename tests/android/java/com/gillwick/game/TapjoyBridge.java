package com.gillwick.game;

final class TapjoyBridge {
    static void startTapjoySession() { HostLog.add("TapjoyBridge.startTapjoySession"); }
    static void endTapjoySession() { HostLog.add("TapjoyBridge.endTapjoySession"); }
    static void setUserLevel(int level) { HostLog.add("TapjoyBridge.setUserLevel:" + level); }
    static void logEventInUIFlow(String name, int value) {
        HostLog.add("TapjoyBridge.logEventInUIFlow:" + name + ":" + value);
    }
    static boolean isVideoReady() { return false; }

    static native void onRequestSuccess();
    static native void onRequestFailure();
    static native void onContentReady(String placement);
    static native void onContentShow();
    static native void onContentDismiss(String placement);
}
