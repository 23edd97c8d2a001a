/*
 * Checks the bridge facades against a host installed in a global slot. Game code calls a facade,
 * the facade forwards to whichever host is installed, and the recording host keeps the call as
 * class, method, signature and text arguments, or returns an answer prepared under the method's
 * name. Time comes in through a second global slot, the clock. Both slots hold plain pointers to
 * objects owned by the tests, so each test or fixture must clear them before those objects go
 * away.
 */
#include "game/bridge/AdColonyX.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/NativeUtils.h"
#include "game/bridge/NotificationX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"

#include "engine/platform/Clock.h"
#include "engine/platform/RecordingHost.h"

#include <gtest/gtest.h>

namespace {

using namespace gillwick;
using engine::HostClass;
using engine::HostValue;

// The fixture owns the host and installs it for each test. TearDown runs before the members are
// destroyed, so the global slot never points at a dead host. last() needs at least one recorded
// call.
class FacadesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Host::install(&host); }
    void TearDown() override { engine::Host::install(nullptr); }
    const engine::RecordingHost::Call& last() const { return host.calls().back(); }
    engine::RecordingHost host;
};

// The method name and signature are how the Java side is found through JNI, where a mismatch would
// not show until run time. "(Ljava/lang/String;II)V", for instance, takes a string and two ints
// and returns nothing.
TEST_F(FacadesTest, EachOperationIsOneHostCallWithItsSignature)
{
    struct Case {
        std::function<void()> call;
        HostClass hostClass;
        const char* method;
        const char* signature;
        std::vector<std::string> args;
    };
    // Arguments are compared as recorded text. Some rows also pin a conversion: a null string is
    // recorded as "<null>", a delay of 40.9 is cut to 40 rather than rounded, and a negative score
    // passes through unchanged.
    const Case cases[] = {
        {[] { AdColonyX::getInstance()->showVideo(); }, HostClass::RewardedVideo, "showVideo", "()V", {}},
        {[] { FlurryX::getInstance()->logBackgroundEventWithInt("Background", 3); }, HostClass::Analytics,
         "logBackgroundEvent", "(Ljava/lang/String;I)V", {"Background", "3"}},
        {[] { FlurryX::getInstance()->logResultEvent(1, 2, 3, 4); }, HostClass::Analytics, "logResultEvent", "(IIII)V",
         {"1", "2", "3", "4"}},
        {[] { TapjoyX::getInstance()->startSession(); }, HostClass::Offers, "startTapjoySession", "()V", {}},
        {[] { TapjoyX::getInstance()->showPlacement(kVideoRewardPlacement); }, HostClass::Offers, "showPlacement",
         "(Ljava/lang/String;)V", {"VideoRewardPlacement"}},
        {[] { SocialX::getInstance()->openActionSheetWithMessage("hi", nullptr); }, HostClass::Social,
         "openActionSheetWithMessage", "(Ljava/lang/String;Ljava/lang/String;)V", {"hi", "<null>"}},
        {[] { NotificationX::getInstance()->registerLocalNotification("gift", 40.9f, 1); }, HostClass::Activity,
         "registerLocalNotification", "(Ljava/lang/String;II)V", {"gift", "40", "1"}},
        {[] { NativeUtils::submitScore(-5); }, HostClass::GameServices, "submitScore", "(Ljava/lang/String;J)V",
         {"CgkIgillwick000lb1", "-5"}},
        {[] { NativeUtils::showLeaderboard(); }, HostClass::GameServices, "showLeaderboard", "(Ljava/lang/String;)V",
         {"CgkIgillwick000lb1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The host is shared by all cases, so it is emptied first; otherwise the count of one
        // would fail from the second case on.
        host.clear();
        c.call();
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(last().hostClass, c.hostClass);
        EXPECT_EQ(last().method, c.method);
        EXPECT_EQ(last().signature, c.signature);
        EXPECT_EQ(last().args, c.args);
    }
}

// Without a host the facades must still return usable defaults. Device performance is the
// exception to false and zero: it answers 1.
TEST_F(FacadesTest, AMissingHostAnswersFalseAndZero)
{
    engine::Host::install(nullptr);
    EXPECT_FALSE(AdColonyX::getInstance()->isVideoAvailable());
    EXPECT_FALSE(TapjoyX::getInstance()->isVideoReady());
    EXPECT_FALSE(NativeUtils::isSignedIn());
    EXPECT_EQ(SocialX::getInstance()->getCurrentTimeSinceLastBootInSec(), 0.f);
    EXPECT_EQ(SocialX::getInstance()->getDevicePerformance(), 1);
    EXPECT_FALSE(SocialX::getInstance()->getAudioInUse());
}

TEST_F(FacadesTest, AnswersComeBackTyped)
{
    host.answer("isVideoAvailable", HostValue::ofBool(true));
    host.answer("getCurrentTimeSinceLastBootInSec", HostValue::ofFloat(1234.5f));
    EXPECT_TRUE(AdColonyX::getInstance()->isVideoAvailable());
    EXPECT_FLOAT_EQ(SocialX::getInstance()->getCurrentTimeSinceLastBootInSec(), 1234.5f);
    // The first value is the wall clock in seconds, the second the time since boot. The clock is a
    // local object, so it is uninstalled before the test returns.
    engine::ManualClock clock(1700000123, 0);
    engine::Clock::install(&clock);
    EXPECT_EQ(SocialX::getInstance()->getCurrentTime(), 1700000123);
    engine::Clock::install(nullptr);
}

// Uses no fixture, so it installs and removes both host and clock itself. Unlike the recording
// host, which needs a prepared answer, this one takes the boot time from the installed clock.
TEST(DesktopHost, TellsTheBootClockAndOffersNoVideo)
{
    engine::DesktopHost host;
    engine::Host::install(&host);
    engine::ManualClock clock(0, 777);
    engine::Clock::install(&clock);
    EXPECT_FLOAT_EQ(SocialX::getInstance()->getCurrentTimeSinceLastBootInSec(), 777);
    EXPECT_FALSE(AdColonyX::getInstance()->isVideoAvailable());
    engine::Clock::install(nullptr);
    engine::Host::install(nullptr);
}

} // namespace
