package com.gillwick.game;

final class AdColonyBridge {
    /** Whether the stand-in has a video to show; the test sets it. */
    static volatile boolean videoReady = false;

    static boolean isVideoAvailable() { return videoReady; }
    static void showVideo() { HostLog.add("AdColonyBridge.showVideo"); }

    static native void onAdColonyAdStartedInZone(String zone);
    static native void onAdColonyAdAttemptFinished(boolean success, String zone);
    static native void onAdColonyAdAvailabilityChange(boolean available, String zone);
}
