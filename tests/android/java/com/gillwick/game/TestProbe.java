package com.gillwick.game;

/** The test's own native library, looking into the running game (not part of the host). */
final class TestProbe {
    /** Starts recording touches and placements. */
    static native void install();
    static native void uninstall();
    /** "began1 began2 ended1 ..." since the last call. */
    static native String takeTouchLog();
    /** The last placement a callback brought, as the game's UTF-8 bytes. */
    static native byte[] lastPlacement();
    /** Makes the game call FlurryBridge.logEvent with these UTF-8 bytes as the name. */
    static native void logEvent(byte[] utf8);
    static native float[] frameSize();
    /** Whether the director has a render back end. */
    static native boolean drawing();
    /** Asks the running hub for a rewarded video, as the result screen's offer does; false without one. */
    static native boolean requestVideo();
    /** Replays, as the result screen's button does: a new play scene and hub; false without one. */
    static native boolean replay();
    /** Whether Tapjoy's callbacks go to the hub of the running play scene. */
    static native boolean tapjoyHeardByRunningHub();
    /** The player's coins. */
    static native int coins();
    /** Whether the director runs its frames. */
    static native boolean animating();
    /** The time step of the director's last frame. */
    static native float deltaTime();
}
