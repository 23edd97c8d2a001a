/*
 * Drives an achievement banner, the achievement pages and the options screen while the trace
 * writes to a temporary file, then reads that file back and compares the events it holds in the
 * order they happened. The trace is opened before the first action and closed before the file is
 * read, so that the lines are all on disk by then. A second test shows a banner without opening a
 * trace and checks that no file appears.
 */
#include "game/ui/meta/AchievementBannerLayer.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/OptionLayer.h"
#include "game/ui/meta/PageViewlayer.h"

#include "MetaTestSupport.h"
#include "engine/core/Trace.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class MetaTraceTest : public metatest::MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        // The process id keeps test processes that run at the same time from writing to one file.
        path = fs::temp_directory_path() / ("gillwick-meta-trace-" + std::to_string(::getpid()) + ".jsonl");
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves the trace open, so it is closed here before
        // the file goes. Removing a file that was never made is no error.
        engine::Trace::close();
        fs::remove(path);
        MetaFixture::TearDown();
    }
    // The meta screens' events of the trace, as "event value".
    std::vector<std::string> events() const
    {
        std::vector<std::string> found;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line);
            const std::string event = json["event"];
            // An event "banner" with 17 under one of these keys becomes "banner 17". A line
            // without them, or with another event, adds nothing.
            for (const char* key : {"achievement", "number", "tag"})
                if (json.contains(key) &&
                    (event == "banner" || event == "poster" || event == "tooltip" || event == "option"))
                    found.push_back(event + " " + std::to_string(json[key].get<int>()));
        }
        return found;
    }
    fs::path path;
};

TEST_F(MetaTraceTest, BannersPostersTooltipsAndOptionsAreTraced)
{
    // Bit 4 unlocks the achievement at index 4, so tapping icon 4 opens a poster, traced by its
    // one-based number 5. Icon 2 stays locked and gives a tooltip, traced by its index 2.
    UserInfo().achievementFlags = 1u << 4;
    ASSERT_TRUE(engine::Trace::open(path.string()));

    auto banner = gillwick::AchievementBannerLayer::create();
    scene->addChild(banner, 5000);
    banner->setBannerWith(17);

    auto screen = gillwick::AchievementSelectionLayer::create();
    scene->addChild(screen);
    screen->showThis();
    step();
    gillwick::PageViewlayer* pages = screen->getPageView();
    tap(pages->getMovingLayer()->convertToWorldSpace(pages->getAchievemenetIconPos(4)));
    step();
    // The poster has to be gone before the next tap, which is meant for the pages beneath it.
    backKey();
    EXPECT_EQ(pages->getOpenPoster(), nullptr);
    step();
    tap(pages->getMovingLayer()->convertToWorldSpace(pages->getAchievemenetIconPos(2)));
    screen->hideThis();

    auto options = gillwick::OptionLayer::create();
    scene->addChild(options);
    step();
    tapNode(options->getControl(gillwick::OptionLayer::kNotificationTag));
    tapNode(options->getControl(gillwick::OptionLayer::kCreditTag));
    engine::Trace::close();

    EXPECT_EQ(events(),
              (std::vector<std::string>{"banner 17", "poster 5", "tooltip 2", "option 1", "option 5"}));
}

TEST_F(MetaTraceTest, WithTheTraceOffNothingIsWritten)
{
    auto banner = gillwick::AchievementBannerLayer::create();
    scene->addChild(banner, 5000);
    banner->setBannerWith(3);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
