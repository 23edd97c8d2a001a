// The launch, background and foreground handlers call the host in their fixed order.
#include "game/app/AppDelegate.h"
#include "game/data/UserInfo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RecordingHost.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Runs the real application handlers against recorders. The director, file paths, clock, host and
// audio are shared by the whole process, so each test installs its own set and TearDown() takes
// them out again.
class HandlerOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's records,
        // and the folder is emptied first in case an earlier run left one.
        folder = fs::temp_directory_path() / ("gillwick-handlers-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::FileUtils::getInstance().setWritablePath(folder.string());
        engine::UserDefault::getInstance().setFilePath((folder / "UserDefault.json").string());
        // These are installed by address and live in the fixture, so they have to be taken out
        // before the fixture is destroyed.
        engine::Clock::install(&clock);
        engine::Host::install(&host);
        engine::AudioEngine::setBackend(&audio);
        auto* director = engine::Director::getInstance();
        director->reset();
        // With no view set, the launch has to make its own, and it takes the default frame size
        // given just below.
        director->setOpenGLView(nullptr);
        engine::GLView::setDefaultFrameSize({640, 1136});
    }
    void TearDown() override
    {
        // The director lets go of its scene while the recorders are still installed, so calls made
        // on the way out still have somewhere to go.
        engine::Director::getInstance()->reset();
        engine::AudioEngine::setBackend(nullptr);
        engine::Host::install(nullptr);
        engine::Clock::install(nullptr);
        fs::remove_all(folder);
    }
    fs::path folder;
    engine::ManualClock clock{1700000000, 5000};
    engine::RecordingHost host;
    engine::RecordingAudioBackend audio;
};

TEST_F(HandlerOrderTest, LaunchBackgroundAndForegroundCallTheHostInOrder)
{
    gillwick::AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "Gillwick");
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    std::vector<std::string> launch = host.methods();
    // startSession of the analytics comes before Tapjoy's session and the notifications.
    auto at = [&](const std::string& m) {
        // A method that was not called gets the size of the list, which counts as later than every
        // real call.
        return std::find(launch.begin(), launch.end(), m) - launch.begin();
    };
    EXPECT_LT(at("startSession"), at("startTapjoySession"));
    EXPECT_LT(at("startTapjoySession"), at("cancelAllNotifications"));

    // Forgets the launch calls, so the lists below hold the background's calls alone.
    host.clear();
    ASSERT_NE(gillwick::UserInfo::getInstance()->notificationsOn, 0) << "a new player has reminders on";
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    // The reminders are handed over first, then the analytics.
    std::vector<std::string> background = host.methods();
    // Stops here if there are fewer than three calls, since end() - 3 would then point before the
    // start.
    ASSERT_GE(background.size(), 3u);
    std::vector<std::string> tail(background.end() - 3, background.end());
    EXPECT_THAT(tail, ElementsAre("logBackgroundEvent", "logEventInUIFlow", "endTapjoySession"));
    // The third call from the end is logBackgroundEvent, the first of the tail checked above.
    EXPECT_EQ(host.calls()[host.calls().size() - 3].args, (std::vector<std::string>{"Background", "0"}));
    // The old reminders are cancelled before the seven new ones are handed over; a cancel after
    // them would wipe out the new ones as well.
    EXPECT_EQ(background.front(), "cancelAllNotifications");
    EXPECT_EQ(std::count(background.begin(), background.end(), "registerLocalNotification"), 7);
    EXPECT_FALSE(engine::UserDefault::getInstance().getStringForKey("DATA").empty()); // the record was stored
    ASSERT_FALSE(audio.calls().empty());
    EXPECT_EQ(audio.calls().back().what, "pauseAll");

    host.clear();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    // The whole list is compared here, so an extra host call on the way back fails the test as
    // much as one in the wrong place.
    EXPECT_THAT(host.methods(),
                ElementsAre("cancelAllNotifications", "logEvent", "logEventInUIFlow", "startTapjoySession"));
    EXPECT_EQ(host.calls()[2].args, (std::vector<std::string>{"Foreground", "-1"}));
    EXPECT_EQ(audio.calls().back().what, "resumeAll");
}

TEST_F(HandlerOrderTest, WithRemindersSwitchedOffTheBackgroundHandsOverNone)
{
    gillwick::AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Set after the launch, so that nothing the launch does to the player's record can switch the
    // reminders back on.
    gillwick::UserInfo::getInstance()->notificationsOn = 0;
    host.clear();
    app.applicationDidEnterBackground();
    // With reminders off not even cancelAllNotifications is called, but the three closing calls
    // are unchanged.
    EXPECT_THAT(host.methods(), ElementsAre("logBackgroundEvent", "logEventInUIFlow", "endTapjoySession"));
    EXPECT_FALSE(engine::UserDefault::getInstance().getStringForKey("DATA").empty());
}

TEST_F(HandlerOrderTest, LayoutScaleFollowsTheScreenShape)
{
    struct Case {
        engine::Size frame;
        float layoutScale;
    };
    // The scale is the screen's height over its width, measured against 1.775, which is 1136 /
    // 640. A 1080 by 2340 screen gives 2.167 / 1.775, about 1.22, and a 768 by 1024 one about
    // 0.75.
    for (const Case& c : {Case{{640, 1136}, 1.0f}, Case{{1080, 2340}, (2340.f / 1080) / 1.775f},
                          Case{{768, 1024}, (1024.f / 768) / 1.775f}}) {
        SCOPED_TRACE(c.frame.width);
        auto* director = engine::Director::getInstance();
        // Drops the state of the case before, so each shape starts with its own view.
        director->reset();
        auto view = engine::GLView::create("Gillwick");
        view->setFrameSize(c.frame);
        director->setOpenGLView(view.get());
        gillwick::AppDelegate app;
        // Called without a launch; it needs only the view that was just given to the director.
        app.setResolutionInfo();
        EXPECT_FLOAT_EQ(gillwick::UserInfo::getInstance()->layoutScale, c.layoutScale);
        // The design size stays the same for every shape; only layoutScale tells the layouts how
        // tall the screen is.
        EXPECT_EQ(view->getDesignResolutionSize(), (engine::Size{640, 1136}));
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    }
}

} // namespace
