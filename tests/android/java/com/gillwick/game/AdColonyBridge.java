package com.gillwick.game;

final class AdColonyBridge {
    static boolean isVideoAvailable() { return false; }

    static native void onAdColonyAdStartedInZone(String zone);
    static native void onAdColonyAdAttemptFinished(boolean success, String zone);
    static native void onAdColonyAdAvailabilityChange(boolean available, String zone);
}
