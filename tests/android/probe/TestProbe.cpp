// A window into the running game for the Java stand-in host: what touches the director's
// dispatcher passed on, the bytes a callback's string reached the game as, the view's frame size,
// a host call with a string of the test's choosing, the hub's video offer with the coins it
// pays, and the last frame's time step. It links against the game library itself,
// so it sees the same director and host as the game does.
#include "game/app/AppDelegate.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/ui/hub/UILayer.h"

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/platform/Host.h"

#include <jni.h>

#include <string>

namespace {

// Hears placements on the main thread, as the hub would.
struct PlacementProbe final : gillwick::TapjoyXDelegate {
    void contentIsReady(const char* placement) override { last = placement; }
    std::string last;
};

PlacementProbe placements;
// The hub a replay replaced, held until the probe goes so that the new hub cannot be built where
// it was: a pointer left to the old one cannot pass for the new.
engine::RefPtr<gillwick::UILayer> replacedHub;
std::string touchLog;
engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

jbyteArray bytesOf(JNIEnv* env, const std::string& text)
{
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    return bytes;
}

std::string stringOf(JNIEnv* env, jbyteArray bytes)
{
    std::string text(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    return text;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_gillwick_game_TestProbe_install(JNIEnv*, jclass)
{
    gillwick::TapjoyX::getInstance()->setDelegate(&placements);
    // First in line and swallowing nothing: the game still gets every touch.
    touchListener = engine::EventListenerTouchOneByOne::create();
    auto note = [](const char* phase) {
        return [phase](engine::Touch* t, engine::Event*) {
            touchLog += phase + std::to_string(t->getId()) + " ";
        };
    };
    touchListener->onTouchBegan = [](engine::Touch* t, engine::Event*) {
        touchLog += "began" + std::to_string(t->getId()) + " ";
        return true;
    };
    touchListener->onTouchMoved = note("moved");
    touchListener->onTouchEnded = note("ended");
    touchListener->onTouchCancelled = note("cancelled");
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(touchListener,
                                                                                            -1000);
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TestProbe_uninstall(JNIEnv*, jclass)
{
    // The hub listening at install may be gone by now: the bridge goes back to the one running, and
    // only if a newer hub has not already taken it over.
    auto* tapjoy = gillwick::TapjoyX::getInstance();
    gillwick::PlayScene* play = gillwick::AppDelegate::runningPlayScene();
    if (tapjoy->getDelegate() == &placements) tapjoy->setDelegate(play ? play->getUILayer() : nullptr);
    replacedHub = nullptr;
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener);
    touchListener = nullptr;
}

JNIEXPORT jstring JNICALL Java_com_gillwick_game_TestProbe_takeTouchLog(JNIEnv* env, jclass)
{
    jstring log = env->NewStringUTF(touchLog.c_str()); // ASCII only
    touchLog.clear();
    return log;
}

JNIEXPORT jbyteArray JNICALL Java_com_gillwick_game_TestProbe_lastPlacement(JNIEnv* env, jclass)
{
    return bytesOf(env, placements.last);
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TestProbe_logEvent(JNIEnv* env, jclass, jbyteArray utf8)
{
    std::string name = stringOf(env, utf8);
    engine::Host::callVoid(engine::HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V",
                           {engine::HostValue::ofString(name.c_str())});
}

JNIEXPORT jfloatArray JNICALL Java_com_gillwick_game_TestProbe_frameSize(JNIEnv* env, jclass)
{
    auto* view = engine::Director::getInstance()->getOpenGLView();
    jfloat size[2] = {view ? view->getFrameSize().width : 0, view ? view->getFrameSize().height : 0};
    jfloatArray array = env->NewFloatArray(2);
    env->SetFloatArrayRegion(array, 0, 2, size);
    return array;
}

JNIEXPORT jboolean JNICALL Java_com_gillwick_game_TestProbe_drawing(JNIEnv*, jclass)
{
    return engine::Director::getInstance()->getRenderer().getBackend() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_gillwick_game_TestProbe_requestVideo(JNIEnv*, jclass)
{
    gillwick::PlayScene* play = gillwick::AppDelegate::runningPlayScene();
    if (!play || !play->getUILayer()) return JNI_FALSE;
    play->getUILayer()->showVideoLayer();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_gillwick_game_TestProbe_replay(JNIEnv*, jclass)
{
    gillwick::PlayScene* play = gillwick::AppDelegate::runningPlayScene();
    if (!play || !play->getUILayer()) return JNI_FALSE;
    replacedHub = engine::RefPtr<gillwick::UILayer>(play->getUILayer());
    replacedHub->replayGame();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_gillwick_game_TestProbe_tapjoyHeardByRunningHub(JNIEnv*, jclass)
{
    gillwick::PlayScene* play = gillwick::AppDelegate::runningPlayScene();
    gillwick::UILayer* hub = play ? play->getUILayer() : nullptr;
    return hub && gillwick::TapjoyX::getInstance()->getDelegate() == hub ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_gillwick_game_TestProbe_coins(JNIEnv*, jclass)
{
    return static_cast<int>(gillwick::UserInfo::getInstance()->coins);
}

JNIEXPORT jboolean JNICALL Java_com_gillwick_game_TestProbe_animating(JNIEnv*, jclass)
{
    return engine::Director::getInstance()->isAnimating() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_com_gillwick_game_TestProbe_deltaTime(JNIEnv*, jclass)
{
    return engine::Director::getInstance()->getDeltaTime();
}

} // extern "C"
