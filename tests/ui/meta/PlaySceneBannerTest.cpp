// The play scene's feed of the achievement banners: what was queued before it was built shows two
// seconds in, and achievements unlocked together show one after another, each for its 1.9 s.
#include "play/PlaySceneTestSupport.h"

#include "game/data/UserInfo.h"
#include "game/ui/meta/AchievementBannerLayer.h"

#include "engine/scene/LayerColor.h"

#include <vector>

namespace {

using namespace gillwick;

class PlaySceneBannerTest : public playtest::PlaySceneFixture {
protected:
    static constexpr float kFrame = 1.f / 60;

    AchievementBannerLayer* banners() const
    {
        for (engine::Node* child : play->getChildren())
            if (auto* layer = dynamic_cast<AchievementBannerLayer*>(child)) return layer;
        return nullptr;
    }
    // Frames for `seconds`, noting when a banner starts to show and which.
    void watch(float seconds)
    {
        AchievementBannerLayer* layer = banners();
        for (float t = 0; t < seconds; t += kFrame) {
            const bool shown = layer->getBar()->isVisible();
            if (shown && (!wasShown || layer->getCurrentAchievement() != current)) {
                starts.push_back(elapsed);
                shownAchievements.push_back(layer->getCurrentAchievement());
                current = layer->getCurrentAchievement();
            }
            wasShown = shown;
            frame();
            elapsed += kFrame;
        }
    }
    float elapsed = 0;
    bool wasShown = false;
    int current = -1;
    std::vector<float> starts;
    std::vector<int> shownAchievements;
};

TEST_F(PlaySceneBannerTest, AnAchievementQueuedBeforeTheSceneShowsTwoSecondsIn)
{
    UserInfo().bannerQueue.push_back(4);
    build();
    ASSERT_NE(banners(), nullptr);
    watch(3);
    ASSERT_EQ(shownAchievements, (std::vector<int>{4}));
    EXPECT_NEAR(starts[0], 2.0f, 2 * kFrame);
}

TEST_F(PlaySceneBannerTest, AchievementsUnlockedInOneFrameShowOneAfterAnotherEachForItsTime)
{
    build();
    watch(2.5f); // past the scene's own first look at the queue
    ASSERT_TRUE(shownAchievements.empty());
    const float unlockedAt = elapsed;
    for (int index : {0, 1, 2})
        ASSERT_TRUE(UserInfo().setAchievementInfoWithType(achievementOfIndex(index)));
    watch(7);
    ASSERT_EQ(shownAchievements, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(starts[0], unlockedAt, 2 * kFrame) << "the first shows at once";
    EXPECT_NEAR(starts[1] - starts[0], 1.9f, 2 * kFrame);
    EXPECT_NEAR(starts[2] - starts[1], 1.9f, 2 * kFrame);
    EXPECT_TRUE(UserInfo().bannerQueue.empty());
    EXPECT_FALSE(banners()->getBar()->isVisible()) << "the last has gone back up";
}

} // namespace
