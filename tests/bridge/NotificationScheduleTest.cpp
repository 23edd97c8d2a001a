/*
 * Checks which local notifications the game registers, with what delay and text, by recording the
 * host calls a full registration makes. Each test sets the shared player record and the two
 * clocks, calls schedule() and examines the decoded list. Wall time comes from the manual clock
 * and boot time from an answer of the recording host, so a test can move one without the other.
 * The record and the string table are singletons, which is why SetUp puts them into a known state
 * each time.
 */
#include "game/app/ServiceWiring.h"
#include "game/bridge/NotificationX.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"

#include "engine/platform/Clock.h"
#include "engine/platform/RecordingHost.h"

#include <gtest/gtest.h>

namespace {

using namespace gillwick;

// One registration, with the delay in seconds and the id turned back from recorded text into
// numbers.
struct Registered {
    std::string text;
    int delay;
    int id;
};

class NotificationScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Host::install(&host);
        engine::Clock::install(&clock);
        wireServices(); // the record's gift timer reads the bridge's clocks
        host.answer("getCurrentTimeSinceLastBootInSec", engine::HostValue::ofFloat(0)); // replaced per case
        // A small table whose English texts all differ, so a test can tell from the text which key
        // was used. Each line needs the same five columns as the real table.
        LocalizationManager::getInstance()->loadFromText(
            "Key|K|E|C|J\n"
            "PushNoti1|k|gift one|c|j\nPushNoti2|k|gift two|c|j\n"
            "PushNoti3|k|three|c|j\nPushNoti4|k|four|c|j\n"
            "PushNoti5|k|five|c|j\nPushNoti6|k|six|c|j\n"
            "PushNoti7|k|seven|c|j\n");
        record()->notificationsOn = 1;
        // A negative start time stands for no running gift timer; the test of both clocks
        // overwrites it for each case.
        record()->giftUptime = -1;
    }
    void TearDown() override
    {
        engine::Host::install(nullptr);
        engine::Clock::install(nullptr);
        LocalizationManager::getInstance()->loadFromText("");
    }
    static UserInfo* record() { return UserInfo::getInstance(); }

    void bootClockAt(float seconds)
    {
        host.answer("getCurrentTimeSinceLastBootInSec", engine::HostValue::ofFloat(seconds));
    }

    // Clears the host first, so that the calls left afterwards belong to this run alone. The list
    // keeps registration order and leaves out other calls, such as the cancelling one, which tests
    // can still see through the host.
    std::vector<Registered> schedule()
    {
        host.clear();
        NotificationX::getInstance()->registerAllLocalNotifications();
        std::vector<Registered> out;
        for (const auto& c : host.calls()) {
            if (c.method == "registerLocalNotification")
                out.push_back({c.args[0], std::stoi(c.args[1]), std::stoi(c.args[2])});
        }
        return out;
    }

    engine::RecordingHost host;
    engine::ManualClock clock{1700000000, 0};
};

TEST_F(NotificationScheduleTest, SwitchedOffMeansNoHostCallAtAll)
{
    record()->notificationsOn = 0;
    schedule();
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(NotificationScheduleTest, WithoutAGiftTimerOnlyTheRemindersAreRegistered)
{
    auto s = schedule();
    // Cancelling has to come first, since it would otherwise wipe out the notifications just
    // registered.
    EXPECT_EQ(host.calls().front().method, "cancelAllNotifications");
    ASSERT_EQ(s.size(), 7u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].id, i + 2);
        // 259200 seconds are three days, so the four reminders fall on days 3, 6, 9 and 12. The
        // later ones follow after 15, 30 and 50 days.
        EXPECT_EQ(s[i].delay, 259200 * (i + 1));
        // The index wraps round, comparing the last reminder with the first as well. Either of the
        // two texts may come first, as long as they take turns.
        EXPECT_NE(s[i].text, s[(i + 1) % 4].text) << "reminders alternate";
        EXPECT_TRUE(s[i].text == "three" || s[i].text == "four");
    }
    EXPECT_EQ(s[4].text, "five");
    EXPECT_EQ(s[4].delay, 1296000);
    EXPECT_EQ(s[5].delay, 2592000);
    EXPECT_EQ(s[6].id, 8);
    EXPECT_EQ(s[6].delay, 4320000);
}

TEST_F(NotificationScheduleTest, TheGiftNotificationFollowsBothClocks)
{
    struct Case {
        const char* name;
        float bootStart, bootNow;
        int wallStart;
        int expectedDelay; // -1: no gift notification
    };
    const double wallNow = 1700000000;
    // The expected delays equal six hours (21600 s) less the elapsed time, plus 30 s. With 21590 s
    // gone, 10 remain and 40 are expected. After the wall clock is moved, the 3600 s of the boot
    // clock count. After a reboot the boot clock reads less than at the start, so the 7200 s of
    // the wall clock count instead.
    const Case cases[] = {
        {"almost ready by both clocks", 1000, 1000 + 21590, static_cast<int>(wallNow) - 21590, 40},
        {"expired", 1000, 1000 + 30000, static_cast<int>(wallNow) - 30000, -1},
        {"wall clock moved a day ahead", 1000, 1000 + 3600, static_cast<int>(wallNow) - 90000, 18000 + 30},
        {"rebooted since", 50000, 100, static_cast<int>(wallNow) - 7200, 14400 + 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record()->giftUptime = c.bootStart;
        record()->giftWallTime = c.wallStart;
        bootClockAt(c.bootNow);
        auto s = schedule();
        if (c.expectedDelay < 0) {
            EXPECT_EQ(s.size(), 7u);
            EXPECT_NE(s.front().id, 1);
        } else {
            ASSERT_EQ(s.size(), 8u);
            EXPECT_EQ(s.front().id, 1);
            EXPECT_NEAR(s.front().delay, c.expectedDelay, 1); // float clocks, truncated
            EXPECT_TRUE(s.front().text == "gift one" || s.front().text == "gift two");
        }
    }
}

} // namespace
