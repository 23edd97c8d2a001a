/*
 * Checks the bar that drops from the top edge to announce an unlocked achievement. A case builds
 * the layer, starts a banner by index or from a queue, and steps the frames while a clock of its
 * own keeps the time for slide, hold and return; a callback reports the close. The layer reads the
 * achievement flags when it is built, so a case that needs some unlocked sets them first. Feeder
 * plays the caller that chains queued banners through that callback.
 */
#include "game/ui/meta/AchievementBannerLayer.h"

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/BannerQueue.h"
#include "play/PlayTestSupport.h"

#include <cmath>
#include <vector>

using gillwick::AchievementBannerIcon;
using gillwick::AchievementBannerLayer;

namespace {

constexpr float kFrame = 1.0f / 60;

class AchievementBannerTest : public playtest::PlayFixture {
protected:
    // The scene keeps the layer alive and the caller gets a plain pointer, which is good only
    // until the layer is removed from the scene, unless the caller takes a reference of its own.
    AchievementBannerLayer* makeBanner()
    {
        auto banner = AchievementBannerLayer::create();
        EXPECT_TRUE(banner);
        banner->setPosition(director()->getVisibleOrigin());
        scene->addChild(banner, 5000);
        return banner.get();
    }
    // Runs frames until `seconds` have passed since the start of the test's clock; during a
    // frame the clock already reads the frame's end.
    void runTo(float seconds)
    {
        // Time is absolute: runTo(1.6f) after runTo(0.2f) runs 84 frames, and a time already past
        // runs none. The half frame absorbs rounding: 0.2 s is 12 frames, and a sum falling just
        // short of 0.2 would otherwise add a thirteenth.
        while (clock + kFrame / 2 < seconds) {
            clock += kFrame;
            step(1, kFrame);
        }
    }
    // The bar's y while hidden. It extends upwards from its position, so at the screen's height it
    // lies wholly above the edge, and one bar height lower it is fully in view.
    float restY() const { return director()->getVisibleSize().height; }

    float clock = 0;
};

// The play scene's side of the chain: one banner at a time from the record's queue, the next as
// soon as one has gone.
struct Feeder {
    AchievementBannerLayer* layer;
    // A reference, so entries the test pushes later are seen by the chain.
    gillwick::BannerQueue& queue;
    bool showing = false;
    std::vector<int> shown;

    void showAchievementsBanners()
    {
        if (showing) return;
        // False means nothing was started. The flag then stays down, so a later call can begin the
        // chain again.
        if (!layer->showFrontOf(queue)) return;
        showing = true;
        shown.push_back(layer->getCurrentAchievement());
    }
    void showNextAchievementsBanner()
    {
        // Has to be cleared first, or the call below would take the closed banner for one still
        // showing and return.
        showing = false;
        showAchievementsBanners();
    }
};

TEST_F(AchievementBannerTest, TheBarWaitsHiddenAboveTheTopEdgeWithAnIconForEveryLockedAchievement)
{
    // Bit i stands for achievement i, so 3, 10 and 30 are unlocked and get no icon.
    UserInfo().achievementFlags = (1u << 3) | (1u << 10) | (1u << 30);
    AchievementBannerLayer* banner = makeBanner();
    const engine::Size visible = director()->getVisibleSize();
    // On a screen 1136 high this gives 0.7; other heights scale in proportion.
    EXPECT_FLOAT_EQ(banner->getScale(), visible.height / 1136 * 0.7f);
    const engine::SpriteFrame* box =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("GW_gillposter_box.png");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(banner->getBoxSize().height, box->getOriginalSize().height * banner->getScale());
    // The 30 is added after scaling, so the margin is the same at every screen height.
    EXPECT_FLOAT_EQ(banner->getBarHeight(), banner->getBoxSize().height + 30);

    engine::LayerColor* bar = banner->getBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), engine::Vec2(0, visible.height));
    EXPECT_EQ(bar->getContentSize(), engine::Size(visible.width, banner->getBarHeight()));
    EXPECT_EQ(bar->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(bar->getOpacity(), 220);

    for (int i = 0; i < gillwick::kAchievementCount; ++i) {
        SCOPED_TRACE(i);
        const bool unlocked = i == 3 || i == 10 || i == 30;
        AchievementBannerIcon* icon = banner->getIcon(i);
        EXPECT_EQ(icon == nullptr, unlocked);
        if (!icon) continue;
        EXPECT_FALSE(icon->isVisible());
        EXPECT_EQ(icon->getParent(), bar);
        EXPECT_EQ(icon->getPosition(),
                  engine::Vec2(banner->getBoxSize().width * 0.6f, banner->getBarHeight() / 2));
        // Pictures of their own (posters 10, 11, 12, 29, 30, 31) are in place from the start;
        // sheet pictures wait for their banner.
        const int n = i + 1;
        // n counts posters from 1. Index 9 is poster 10 and has its picture already, index 8 is
        // poster 9 and is still empty.
        const bool file = (n >= 10 && n <= 12) || n >= 29;
        EXPECT_EQ(icon->hasPictureFromFile(), file);
        EXPECT_EQ(icon->getChildrenCount(), file ? 1u : 0u);
    }
    // An index outside the list gives null like an unlocked achievement does, so callers need only
    // the one check.
    EXPECT_EQ(banner->getIcon(31), nullptr);
    EXPECT_EQ(banner->getIcon(-1), nullptr);

    ASSERT_NE(banner->getNameLabel(), nullptr);
    EXPECT_EQ(banner->getNameLabel()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(banner->getNameLabel()->getTextColor(), engine::Color4B(0, 0, 0, 255));
    // The icon is centred at 0.6 box widths and is one wide, so it ends at 1.1, and the text
    // starts 0.2 box widths beyond it.
    EXPECT_FLOAT_EQ(banner->getNameLabel()->getPositionX(), banner->getBoxSize().width * 1.3f);
    EXPECT_GT(banner->getNameLabel()->getPositionY(), banner->getDescriptionLabel()->getPositionY());
}

TEST_F(AchievementBannerTest, ABannerSlidesDownHoldsAndGoesBackUpInOnePointNineSeconds)
{
    AchievementBannerLayer* banner = makeBanner();
    int closed = 0;
    float closedAt = -1;
    banner->setClosedCallback([&](AchievementBannerLayer* layer) {
        EXPECT_EQ(layer, banner);
        ++closed;
        closedAt = clock;
    });
    banner->setBannerWith(6);
    auto* strings = gillwick::LocalizationManager::getInstance();
    // The keys count from 1 with two digits, so index 6 reads number 07.
    EXPECT_EQ(banner->getNameLabel()->getString(), strings->getLocalizationString("AchievementName07"));
    EXPECT_EQ(banner->getDescriptionLabel()->getString(),
              strings->getLocalizationString("AchievementDesc07"));
    // The comparisons above would also hold if both sides were empty.
    EXPECT_FALSE(banner->getNameLabel()->getString().empty());

    AchievementBannerIcon* icon = banner->getIcon(6);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // A sheet picture: its coloured frame and the clipped thumbnail.
    ASSERT_EQ(icon->getChildrenCount(), 2u);
    const engine::Node* frame = icon->getChildren()[0];
    EXPECT_EQ(frame->getColor(), gillwick::kAchievementColors[6]);
    const auto* clip = dynamic_cast<const engine::ClippingRectangleNode*>(icon->getChildren()[1]);
    ASSERT_NE(clip, nullptr);
    const engine::Size box = banner->getBoxSize();
    // The region is centred on the icon's own origin, so it cuts the thumbnail to the box wherever
    // the icon stands.
    EXPECT_EQ(clip->getClippingRegion(),
              engine::Rect(-box.width / 2, -box.height / 2, box.width, box.height));

    engine::LayerColor* bar = banner->getBar();
    const float down = restY() - banner->getBarHeight();
    // The bar is down by 0.2 s, still there at 1.6, on its way up at 1.8 and gone by 1.95. The
    // callback must not come before the bar is back above the edge.
    runTo(0.2f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NEAR(bar->getPositionY(), down, 0.5f);
    runTo(1.6f);
    EXPECT_NEAR(bar->getPositionY(), down, 0.5f);
    runTo(1.8f);
    EXPECT_GT(bar->getPositionY(), down + 1);
    EXPECT_EQ(closed, 0);
    runTo(1.95f);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(closedAt, 1.9f, 2 * kFrame);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_NEAR(bar->getPositionY(), restY(), 0.5f);
    // The icon was used once and is gone.
    EXPECT_EQ(banner->getIcon(6), nullptr);
    // Well past the end, to show that the close is reported once and not repeated.
    runTo(4);
    EXPECT_EQ(closed, 1);
}

TEST_F(AchievementBannerTest, EveryNameAndDescriptionFitsOnTheBar)
{
    AchievementBannerLayer* banner = makeBanner();
    const float width = director()->getVisibleSize().width;
    for (int i = 0; i < gillwick::kAchievementCount; ++i) {
        SCOPED_TRACE(i);
        banner->setBannerWith(i);
        for (engine::Label* label : {banner->getNameLabel(), banner->getDescriptionLabel()}) {
            // A text too long for the bar is scaled down until its right edge fits. The left edge
            // must not move as it shrinks, which the next check holds.
            EXPECT_LE(label->getBoundingBox().maxX(), width);
            EXPECT_FLOAT_EQ(label->getBoundingBox().minX(), banner->getBoxSize().width * 1.3f);
        }
    }
    // Short texts keep their size.
    banner->setBannerWith(0);
    // Runs after every other text has been shown, so a scale left over from a long one would be
    // seen here.
    EXPECT_FLOAT_EQ(banner->getNameLabel()->getScale(), 1);
}

TEST_F(AchievementBannerTest, AnAchievementUnlockedBeforeTheLayerWasBuiltGetsItsWholePictureWhenShown)
{
    struct Case {
        int index;
        std::size_t children; // frame and clip for sheet pictures, clip alone for files
        bool file;
    };
    for (const Case c : {Case{4, 2, false}, Case{10, 1, true}, Case{11, 1, true}, Case{29, 1, true}}) {
        SCOPED_TRACE(c.index);
        // Only the bit of the case is set, so just that icon is absent after the build and has to
        // be made by setBannerWith.
        UserInfo().achievementFlags = 1u << c.index;
        AchievementBannerLayer* banner = makeBanner();
        ASSERT_EQ(banner->getIcon(c.index), nullptr);
        banner->setBannerWith(c.index);
        AchievementBannerIcon* icon = banner->getIcon(c.index);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getParent(), banner->getBar());
        EXPECT_EQ(icon->getChildrenCount(), c.children);
        EXPECT_EQ(icon->hasPictureFromFile(), c.file);
        // Takes this round's layer out before the next is built from other flags; the pointer must
        // not be used after it.
        banner->removeFromParent();
    }
}

TEST_F(AchievementBannerTest, TheJpegPostersThumbnailsAreLoadedWhenTheLayerIsBuilt)
{
    AchievementBannerLayer* banner = makeBanner();
    for (int index : {10, 11}) {
        SCOPED_TRACE(index);
        AchievementBannerIcon* icon = banner->getIcon(index);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->hasPictureFromFile());
        ASSERT_EQ(icon->getChildrenCount(), 1u);
        engine::Node* clip = icon->getChildren()[0];
        ASSERT_EQ(clip->getChildrenCount(), 1u);
        // The picture sits two levels down, icon to clip to sprite, so each level's count is
        // asserted before its first child is taken.
        const auto* thumbnail = dynamic_cast<const engine::Sprite*>(clip->getChildren()[0]);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_NE(thumbnail->getTexture(), nullptr);
        // The thumbnail shrinks with the banner: at a banner scale of 0.7 it is 0.371.
        EXPECT_NEAR(thumbnail->getScale(), banner->getScale() * 0.53f, 1e-6);
        // Showing the banner adds nothing to a picture already in place.
        banner->setBannerWith(index);
        EXPECT_EQ(icon->getChildrenCount(), 1u);
    }
}

TEST_F(AchievementBannerTest, QueuedAchievementsFollowOneAnotherWithoutAGap)
{
    AchievementBannerLayer* banner = makeBanner();
    gillwick::BannerQueue queue;
    Feeder feeder{banner, queue, false, {}};
    std::vector<float> closedAt;
    banner->setClosedCallback([&](AchievementBannerLayer*) {
        closedAt.push_back(clock);
        // The next banner is started from inside the closing of the last, so the layer has to be
        // ready for a new one before it calls back.
        feeder.showNextAchievementsBanner();
    });
    for (int index : {2, 17, 25})
        queue.push_back(index);
    feeder.showAchievementsBanners();
    EXPECT_EQ(feeder.shown, (std::vector<int>{2}));
    // While one shows, asking again shows nothing more.
    feeder.showAchievementsBanners();
    // Three were queued and one was taken. The second request took none, because the feeder's flag
    // was up.
    EXPECT_EQ(queue.size(), 2u);

    runTo(1.0f);
    // An achievement unlocked meanwhile waits its turn.
    queue.push_back(8);
    // Returns at once, as banner 2 is still up; achievement 8 is reached through the callback
    // after 17 and 25.
    feeder.showAchievementsBanners();
    // Four banners of 1.9 s take 7.6 s, so 8 leaves room for the frames lost between them.
    runTo(8);
    EXPECT_EQ(feeder.shown, (std::vector<int>{2, 17, 25, 8}));
    ASSERT_EQ(closedAt.size(), 4u);
    // Each banner lasts its 1.9 s to within the frames where one step ends and the next begins.
    float previous = 0;
    for (std::size_t i = 0; i < closedAt.size(); ++i) {
        // Each close is measured from the one before, so delays do not add up over the chain. The
        // extra 1e-3 allows for rounding in the summed clock.
        EXPECT_NEAR(closedAt[i] - previous, 1.9f, 2 * kFrame + 1e-3f) << i;
        previous = closedAt[i];
    }
    EXPECT_TRUE(queue.empty());
    // The last close cleared the flag and found the queue empty, so nothing set it again.
    EXPECT_FALSE(feeder.showing);

    // With nothing showing, a new unlock starts at once.
    queue.push_back(12);
    // An idle chain has no close to wake it, so the push alone is not enough and the caller has to
    // ask.
    feeder.showAchievementsBanners();
    EXPECT_EQ(feeder.shown.back(), 12);
    EXPECT_TRUE(feeder.showing);
}

TEST_F(AchievementBannerTest, AnEmptyQueueOrANegativeEntryEndsTheChainQuietly)
{
    AchievementBannerLayer* banner = makeBanner();
    gillwick::BannerQueue queue;
    EXPECT_FALSE(banner->showFrontOf(queue));
    for (int entry : {-1, 31, 7})
        queue.push_back(entry);
    // Each refused entry is still taken off the queue: this call uses up -1 and the next 31, which
    // leaves 7 alone. A bad entry therefore cannot block those behind it for good.
    EXPECT_FALSE(banner->showFrontOf(queue));
    EXPECT_FALSE(banner->showFrontOf(queue));
    EXPECT_FALSE(banner->getBar()->isVisible());
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_TRUE(banner->showFrontOf(queue));
    EXPECT_EQ(banner->getCurrentAchievement(), 7);
    EXPECT_TRUE(queue.empty());

    // Nonsense indices show nothing.
    banner->setBannerWith(-4);
    banner->setBannerWith(99);
    // An index out of range is ignored outright and leaves the current banner's number as it was.
    EXPECT_EQ(banner->getCurrentAchievement(), 7);
}

TEST_F(AchievementBannerTest, ABannerShownOverAnotherReplacesItInsteadOfSlidingFurther)
{
    AchievementBannerLayer* banner = makeBanner();
    banner->setBannerWith(1);
    runTo(0.5f);
    banner->setBannerWith(2);
    // The replaced banner's icon goes at once, without waiting for a slide back up.
    EXPECT_EQ(banner->getIcon(1), nullptr);
    runTo(1.0f);
    // At 0.5 s the bar was already down. A second slide measured from there would have carried it
    // a whole bar height too low.
    EXPECT_NEAR(banner->getBar()->getPositionY(), restY() - banner->getBarHeight(), 0.5f);
    // The new banner takes its full 1.9 s from 0.5, so it has ended by about 2.4.
    runTo(3.0f);
    EXPECT_NEAR(banner->getBar()->getPositionY(), restY(), 0.5f);
    EXPECT_FALSE(banner->getBar()->isVisible());
}

TEST_F(AchievementBannerTest, TheClosedCallbackMayLetGoOfTheLayer)
{
    // A second reference beside the scene's. The callback lets go of both, so the layer loses its
    // last known owner while its own call is still under way.
    engine::RefPtr<AchievementBannerLayer> banner(makeBanner());
    bool called = false;
    banner->setClosedCallback([&](AchievementBannerLayer* layer) {
        called = true;
        layer->removeFromParent();
        // Comes last, as layer may no longer exist after it.
        banner.reset();
    });
    banner->setBannerWith(0);
    // Goes on for about 0.6 s after the close, so frames are also stepped with the layer gone.
    runTo(2.5f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(banner);
}

} // namespace
