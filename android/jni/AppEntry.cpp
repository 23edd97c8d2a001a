// The library's entry points for the host activity. Application-init, resize and the frame tick
// come on the host's GL thread, the game's main thread (a GLSurfaceView renderer's three calls).
// Touches, the back key and the life cycle may come on Android's UI thread: they hand their work
// to the GL thread, where it runs at the start of the next frame.
#include "android/jni/GlSurface.h"
#include "android/jni/GlThread.h"
#include "android/jni/JniHost.h"
#include "android/jni/JniStrings.h"
#include "android/jni/TouchTracker.h"

#include "game/app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <filesystem>
#include <jni.h>
#include <memory>
#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

using gillwick::android::glThread;
using gillwick::android::utf8FromJava;

// The touch phases the host sends.
enum TouchPhase : jint { kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3 };

JavaVM* javaVm = nullptr;
std::unique_ptr<gillwick::AppDelegate> application;

// Made after the director and never destroyed: the process ends with the host's context, and at
// exit the statics a back end would unregister from may already be gone.
gillwick::android::GlSurface& glSurface()
{
    static auto* surface = new gillwick::android::GlSurface();
    return *surface;
}

gillwick::android::TouchTracker& touches()
{
    static gillwick::android::TouchTracker tracker(engine::Director::getInstance()->getEventDispatcher());
    return tracker;
}

// On the GL thread: the view may have changed size since the finger moved.
engine::Vec2 designPoint(float x, float y)
{
    auto* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->frameToDesign({x, y}) : engine::Vec2{x, y};
}

// The host's clock may jump (a stall, a suspended thread) or hand over nonsense: the step is capped
// as the desktop's and the browser's loops cap theirs.
float frameStep(float seconds)
{
    if (!(seconds > 0)) return 0; // NaN and negative steps too
    return std::min(seconds, static_cast<float>(engine::FramePacer::kMaxStep));
}

} // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    javaVm = vm;
    return JNI_VERSION_1_6;
}

// The application-init entry: the host calls it once its GL surface exists, and again with each
// new surface (and context) after the old one was lost. Called again on a context that is still
// live, it only takes the size, as nativeResize does.
JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeInit(JNIEnv* env, jclass hostClass,
                                                                        jint width, jint height,
                                                                        jstring assetRoot, jstring dataFolder)
{
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "application init");
#endif
    glThread().enter();
    auto& host = gillwick::android::jniHost();
    host.attach(javaVm, env, hostClass);
    engine::Host::install(&host);

    auto* director = engine::Director::getInstance();
    if (application) {
        // Fingers down on the old surface will never come up on this one.
        glSurface().surfaceCreated(width, height);
        if (!glSurface().keptObjects()) touches().cancelAll();
        return;
    }
    glSurface().surfaceCreated(width, height);
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(utf8FromJava(env, assetRoot));
    files.setWritablePath(utf8FromJava(env, dataFolder));
    engine::UserDefault::getInstance().setFilePath(
        (std::filesystem::path(files.getWritablePath()) / engine::UserDefault::kFileName).string());

    auto view = engine::GLView::create("Gillwick");
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    director->setOpenGLView(view);
    application = std::make_unique<gillwick::AppDelegate>();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
}

// onSurfaceChanged: a new size (a rotation, a split screen) for the same surface and context. The
// GL objects stay; the view fits the design onto the new frame.
JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeResize(JNIEnv*, jclass, jint width,
                                                                          jint height)
{
    glThread().enter();
    glSurface().surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeRender(JNIEnv*, jclass,
                                                                          jfloat deltaSeconds)
{
    glThread().enter();
    engine::Director::getInstance()->mainLoop(frameStep(deltaSeconds));
}

JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeTouch(JNIEnv*, jclass, jint phase, jint id,
                                                                         jfloat x, jfloat y)
{
    glThread().run([phase, id, x, y] {
        switch (phase) {
        case kBegan: touches().began(id, designPoint(x, y)); break;
        case kMoved: touches().moved(id, designPoint(x, y)); break;
        case kEnded: touches().ended(id, designPoint(x, y)); break;
        default: touches().cancelled(id); break;
        }
    });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeBackKey(JNIEnv*, jclass)
{
    glThread().run([] {
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.dispatchKey(engine::KeyCode::Back, true);
        dispatcher.dispatchKey(engine::KeyCode::Back, false);
    });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeOnPause(JNIEnv*, jclass)
{
    glThread().run([] {
        if (application) application->applicationDidEnterBackground();
    });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_GillwickNative_nativeOnResume(JNIEnv*, jclass)
{
    glThread().run([] {
        if (application) application->applicationWillEnterForeground();
    });
}

} // extern "C"
