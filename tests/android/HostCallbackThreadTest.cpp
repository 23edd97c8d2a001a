// The host calls its callbacks on threads of its own while the main thread registers and replaces
// the delegates. Built with ThreadSanitizer: an unsynchronised read of a delegate fails the run.
#include "game/bridge/AdColonyX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"

#include "engine/core/Director.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

extern "C" {
JNIEXPORT void JNICALL Java_com_gillwick_game_TapjoyBridge_onRequestSuccess(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_gillwick_game_SocialBridge_onCancelCallback(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_gillwick_game_AdColonyBridge_onAdColonyAdAttemptFinished(JNIEnv*, jclass,
                                                                                         jboolean, jstring);
}

namespace {

using namespace gillwick;

// The hub's part: it hears every callback, on the main thread.
struct Hub final : AdColonyXDelegate, SocialXDelegate, TapjoyXDelegate {
    void onAdColonyAdAttemptFinished(bool, const char*) override { ++calls; }
    void onCancelCallback() override { ++calls; }
    void requestDidSucceed() override { ++calls; }
    int calls = 0;
};

void registerAll(Hub* hub)
{
    AdColonyX::getInstance()->setDelegate(hub);
    SocialX::getInstance()->setDelegate(hub);
    TapjoyX::getInstance()->setDelegate(hub);
}

// One of each callback, `times` over, from a thread of the host's.
std::thread hostThread(int times)
{
    return std::thread([times] {
        for (int i = 0; i < times; ++i) {
            // A null string needs no VM: these callbacks read nothing else of the environment.
            Java_com_gillwick_game_TapjoyBridge_onRequestSuccess(nullptr, nullptr);
            Java_com_gillwick_game_SocialBridge_onCancelCallback(nullptr, nullptr);
            Java_com_gillwick_game_AdColonyBridge_onAdColonyAdAttemptFinished(nullptr, nullptr, JNI_TRUE,
                                                                              nullptr);
        }
    });
}

class HostCallbackThreadTest : public ::testing::Test {
protected:
    void SetUp() override { director->reset(); }
    void TearDown() override
    {
        registerAll(nullptr);
        director->mainLoop(0); // nothing queued outlives the test
        director->reset();
    }
    engine::Director* director = engine::Director::getInstance();
};

TEST_F(HostCallbackThreadTest, CallbacksReachTheDelegateOnTheMainThreadOrAreDropped)
{
    Hub hub;
    registerAll(&hub);
    hostThread(100).join();
    EXPECT_EQ(hub.calls, 0) << "nothing runs on the host's thread";
    director->mainLoop(1.f / 60);
    EXPECT_EQ(hub.calls, 300);

    registerAll(nullptr);
    hostThread(100).join();
    director->mainLoop(1.f / 60);
    registerAll(&hub);
    director->mainLoop(1.f / 60);
    EXPECT_EQ(hub.calls, 300) << "calls that found no delegate are dropped";
}

TEST_F(HostCallbackThreadTest, ADelegateChangedWhileTheHostCallsIsReadSafely)
{
    Hub first, second;
    std::thread host = hostThread(3000);
    for (int i = 0; i < 3000; ++i) {
        registerAll(i % 3 == 0 ? nullptr : i % 3 == 1 ? &first : &second);
        if (i % 100 == 0) director->mainLoop(1.f / 60);
    }
    host.join();
    director->mainLoop(1.f / 60);

    int before = first.calls;
    registerAll(&first);
    hostThread(10).join();
    director->mainLoop(1.f / 60);
    EXPECT_EQ(first.calls, before + 30);
}

} // namespace
