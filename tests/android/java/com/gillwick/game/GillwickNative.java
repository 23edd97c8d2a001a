package com.gillwick.game;

/** The game library's entry points, as the host activity calls them. */
final class GillwickNative {
    static native void nativeInit(int width, int height, String assetRoot, String dataFolder);
    static native void nativeResize(int width, int height);
    static native void nativeRender(float deltaSeconds);
    static native void nativeTouch(int phase, int id, float x, float y);
    static native void nativeBackKey();
    static native void nativeOnPause();
    static native void nativeOnResume();
}
