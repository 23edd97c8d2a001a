/*
 * Opens the credits, lets the roll run frame by frame, and checks where it stops, the hidden fish
 * that grants an achievement, the links and closing. openCredits puts the layer in the scene and
 * turns on its touches; runUntilStopped then steps time until the layer says it no longer rolls.
 * What the fish does depends on the achievement flags, so a test that wants it already found sets
 * them before opening.
 */
#include "game/ui/meta/CreditLayer.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/services/MenuItemSameImage.h"

#include <cmath>

using gillwick::CreditLayer;

namespace {

// Keeps a count of the close callback, which tells a closing that was reported from one that was
// not.
class CreditLayerTest : public metatest::MetaFixture {
protected:
    // The scene keeps the layer alive once it is added, so the returned plain pointer holds until
    // the layer is closed.
    CreditLayer* openCredits()
    {
        auto credits = CreditLayer::create();
        EXPECT_TRUE(credits);
        credits->setCloseCallback([this](CreditLayer*) { ++closed; });
        scene->addChild(credits, 100);
        credits->enableLayerTouch();
        step();
        return credits.get();
    }
    // Runs until the roll has stopped (at most `limit` seconds); the time it took.
    float runUntilStopped(CreditLayer* credits, float limit = 40)
    {
        float t = 0;
        // The limit ends the loop if the roll never stops, so a caller that depends on the stop
        // checks isRolling afterwards.
        while (credits->isRolling() && t < limit) {
            step();
            t += 1.f / 60;
        }
        return t;
    }
    int closed = 0;
};

TEST_F(CreditLayerTest, TheRollStopsWithItsLastLineAtTwoThirdsOfTheScreenAndTheFishComesOut)
{
    CreditLayer* credits = openCredits();
    EXPECT_FALSE(credits->getHiddenFish()->isVisible());
    const float startY = credits->getRollingLayer()->getPositionY();
    run(0.5f);
    EXPECT_NEAR(credits->getRollingLayer()->getPositionY(), startY, 2) << "the roll waits half a second";
    const float t = runUntilStopped(credits);
    ASSERT_FALSE(credits->isRolling());
    // The half second before is not in t, so the whole roll stays under 26 seconds, the bound the
    // long frames get too.
    EXPECT_LT(t, 25.5f);
    const float stopAt = director()->getVisibleSize().height * 0.65f;
    // The stop is allowed to miss its height by 3 units either way, since the roll moves in steps.
    EXPECT_LE(std::fabs(credits->lastLineScreenY() - stopAt), 3);
    const float stoppedY = credits->getRollingLayer()->getPositionY();
    // A further second must not move the roll: it has stopped for good, not paused.
    run(1);
    EXPECT_FLOAT_EQ(credits->getRollingLayer()->getPositionY(), stoppedY);

    EXPECT_TRUE(credits->getHiddenFish()->isVisible());
    ASSERT_NE(credits->getPointerLight(), nullptr);
    EXPECT_FLOAT_EQ(credits->getPointerLight()->getRotation(), -45);
    // The light turns about the middle of its lower edge, so the tilt leaves its foot in place.
    EXPECT_EQ(credits->getPointerLight()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_GT(credits->getPointerLight()->getNumberOfRunningActions(), 0u) << "it blinks";
}

TEST_F(CreditLayerTest, TheFishLiesBelowTheLastLineHoweverManyLinesItWrapsTo)
{
    CreditLayer* credits = openCredits();
    const engine::Rect line = credits->getLastLine()->getBoundingBox();
    // An empty line would have no height and make the comparison below meaningless.
    ASSERT_GT(line.size.height, 0);
    const engine::Rect fish = credits->getFishButton()->getBoundingBox();
    // Y grows upwards, so the fish's top edge has to be under the line's bottom edge.
    EXPECT_LT(fish.maxY(), line.minY());
    EXPECT_NEAR(fish.midX(), line.midX(), 1) << "under its middle";
}

TEST_F(CreditLayerTest, TheFishGrantsItsAchievementOnce)
{
    CreditLayer* credits = openCredits();
    runUntilStopped(credits);
    run(0.4f);
    tapNode(credits->getFishButton());
    // Index 6 is the same in the flags, the new flags and the banner queue.
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(6));
    EXPECT_EQ(UserInfo().newAchievementFlags[6], 1);
    EXPECT_EQ(UserInfo().bannerQueue.size(), 1u);
    EXPECT_EQ(UserInfo().bannerQueue.front(), 6);
    EXPECT_EQ(credits->getPointerLight(), nullptr);
    EXPECT_FALSE(credits->getFishButton()->isEnabled());
    EXPECT_EQ(calls("logEvent"), (std::vector<std::vector<std::string>>{{"DeepSeaFish"}}));

    // The button is disabled by now, so neither a second banner nor a second event may follow.
    tapNode(credits->getFishButton());
    EXPECT_EQ(UserInfo().bannerQueue.size(), 1u);
    EXPECT_EQ(calls("logEvent").size(), 1u);
}

TEST_F(CreditLayerTest, AfterTheFishWasFoundItShowsAndRollsButGivesNothing)
{
    // Set before opening, so the layer starts with the fish visible instead of revealing it at the
    // stop.
    UserInfo().achievementFlags = 1u << 6;
    CreditLayer* credits = openCredits();
    EXPECT_TRUE(credits->getHiddenFish()->isVisible());
    EXPECT_FALSE(credits->getFishButton()->isEnabled());
    runUntilStopped(credits);
    EXPECT_FALSE(credits->isRolling()) << "the roll still stops at the fish";
    run(0.4f);
    EXPECT_EQ(credits->getPointerLight(), nullptr);
    tapNode(credits->getFishButton());
    EXPECT_TRUE(UserInfo().bannerQueue.empty());
    EXPECT_TRUE(calls("logEvent").empty());
}

TEST_F(CreditLayerTest, ALongFrameThatCarriesTheLastLinePastItsPlaceStillStopsTheRoll)
{
    CreditLayer* credits = openCredits();
    // Frames of a quarter second move the roll far more than the stopping window.
    float t = 0;
    while (credits->isRolling() && t < 40) {
        // A check for being near the stopping height could be jumped over by such a step; the roll
        // must also stop when the line is already past it.
        step(1, 0.25f);
        t += 0.25f;
    }
    EXPECT_FALSE(credits->isRolling());
    EXPECT_LT(t, 26);
}

TEST_F(CreditLayerTest, TheLinksAndTheBackKey)
{
    CreditLayer* credits = openCredits();
    // Called directly, so the buttons' places do not matter here.
    credits->moveToHomepage();
    credits->moveToYoutube();
    std::vector<std::string> social;
    for (const auto& call : host.calls())
        if (call.hostClass == engine::HostClass::Social) social.push_back(call.method);
    EXPECT_EQ(social, (std::vector<std::string>{"openHomepage", "openYoutubePage"}));
    EXPECT_EQ(calls("logEvent"), (std::vector<std::vector<std::string>>{{"Homepage"}, {"Video"}}));

    // Closing takes the layer out of the scene; this reference keeps it alive for the checks and
    // the second removal.
    engine::RefPtr<CreditLayer> held(credits);
    // With touches off the back key is ignored as well.
    credits->disableLayerTouch();
    backKey();
    EXPECT_EQ(closed, 0);
    credits->enableLayerTouch();
    backKey();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(credits->getParent(), nullptr);
    // Removing it a second time must not report the closing again.
    credits->removeThis();
    EXPECT_EQ(closed, 1);
}

} // namespace
