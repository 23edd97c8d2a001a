package com.gillwick.game;

final class FlurryBridge {
    static void startSession() { HostLog.add("FlurryBridge.startSession"); }
    static void logEvent(String name) { HostLog.add("FlurryBridge.logEvent:" + name); }
    static void logBackgroundEvent(String name, int value) {
        HostLog.add("FlurryBridge.logBackgroundEvent:" + name + ":" + value);
    }
}
