// The native methods the host's bridge classes call, on whatever thread the host likes. Each drops
// the call when no delegate is registered; otherwise it copies the strings and hands the call to
// the game's main thread, where the delegate (the hub) lives and is looked up again.
#include "android/jni/JniStrings.h"

#include "game/bridge/AdColonyX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"

#include "engine/core/Director.h"

#include <jni.h>
#include <string>

namespace {

using gillwick::android::utf8FromJava;

// Checks for a delegate twice: here on the host's thread, so that nothing is queued for nobody,
// and again when the work runs. The closure holds its own copy of `call`, strings included, but
// only the raw facade pointer, so a facade must outlive whatever is still queued. The callers pass
// getInstance() pointers.
template <class Facade, class Call> void forward(Facade* facade, Call call)
{
    if (!facade->getDelegate()) return;
    engine::Director::getInstance()->runOnMainThread([facade, call] {
        // The hub may have changed (or gone) since the host called.
        if (auto* delegate = facade->getDelegate()) call(delegate);
    });
}

} // namespace

extern "C" {

// The VM finds this function by its name, which spells out package, class and method, so renaming
// only one side breaks the call. The string is converted in the capture because `env` belongs to
// this thread and `zone` is a local reference that ends when this function returns.
JNIEXPORT void JNICALL Java_com_gillwick_game_AdColonyBridge_onAdColonyAdStartedInZone(JNIEnv* env, jclass,
                                                                                       jstring zone)
{
    forward(gillwick::AdColonyX::getInstance(),
            [zone = utf8FromJava(env, zone)](gillwick::AdColonyXDelegate* d) {
                // The pointer is good only while the queued closure lives; a delegate that needs
                // the zone later must copy the text.
                d->onAdColonyAdStartedInZone(zone.c_str());
            });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_AdColonyBridge_onAdColonyAdAttemptFinished(JNIEnv* env, jclass,
                                                                                         jboolean success,
                                                                                         jstring zone)
{
    // A jboolean is an unsigned byte, so it is compared with zero to give a plain bool before the
    // closure is queued.
    forward(gillwick::AdColonyX::getInstance(),
            [ok = success != 0, zone = utf8FromJava(env, zone)](gillwick::AdColonyXDelegate* d) {
                d->onAdColonyAdAttemptFinished(ok, zone.c_str());
            });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_AdColonyBridge_onAdColonyAdAvailabilityChange(
    JNIEnv* env, jclass, jboolean available, jstring zone)
{
    forward(gillwick::AdColonyX::getInstance(),
            [on = available != 0, zone = utf8FromJava(env, zone)](gillwick::AdColonyXDelegate* d) {
                d->onAdColonyAdAvailabilityChange(on, zone.c_str());
            });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_SocialBridge_onCancelCallback(JNIEnv*, jclass)
{
    // There is nothing to convert here, so the lambda captures nothing and the environment goes
    // unused.
    forward(gillwick::SocialX::getInstance(), [](gillwick::SocialXDelegate* d) { d->onCancelCallback(); });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TapjoyBridge_onRequestSuccess(JNIEnv*, jclass)
{
    forward(gillwick::TapjoyX::getInstance(), [](gillwick::TapjoyXDelegate* d) { d->requestDidSucceed(); });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TapjoyBridge_onRequestFailure(JNIEnv*, jclass)
{
    forward(gillwick::TapjoyX::getInstance(), [](gillwick::TapjoyXDelegate* d) { d->requestDidFail(); });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TapjoyBridge_onContentReady(JNIEnv* env, jclass,
                                                                          jstring placement)
{
    // A null placement reaches the delegate as an empty string, not as a null pointer, since
    // utf8FromJava gives empty text for null.
    forward(
        gillwick::TapjoyX::getInstance(),
        [p = utf8FromJava(env, placement)](gillwick::TapjoyXDelegate* d) { d->contentIsReady(p.c_str()); });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TapjoyBridge_onContentShow(JNIEnv*, jclass)
{
    forward(gillwick::TapjoyX::getInstance(), [](gillwick::TapjoyXDelegate* d) { d->contentDidAppear(); });
}

JNIEXPORT void JNICALL Java_com_gillwick_game_TapjoyBridge_onContentDismiss(JNIEnv* env, jclass,
                                                                            jstring placement)
{
    forward(gillwick::TapjoyX::getInstance(),
            [p = utf8FromJava(env, placement)](gillwick::TapjoyXDelegate* d) {
                d->contentDidDisappear(p.c_str());
            });
}

} // extern "C"
