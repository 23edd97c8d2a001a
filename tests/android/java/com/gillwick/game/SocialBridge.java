package com.gillwick.game;

final class SocialBridge {
    static float getCurrentTimeSinceLastBootInSec() { return 4321.5f; }
    static void showExitPopup() { HostLog.add("SocialBridge.showExitPopup"); }

    static native void onCancelCallback();
}
