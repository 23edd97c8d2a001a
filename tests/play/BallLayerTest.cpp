/*
 * Drives a real capsule and the golden fish's coin in a scene and checks what they show, play and
 * report. Each capsule test builds its capsule through makeCapsule and reads the skeleton back by
 * animation and skin name. The usual path is setAsBooster for the content, prepareForLap for the
 * colour and for making it takeable again, then checkCollision, which takes it and returns an
 * object type or 0. The blink tests advance time by hand in 1/60 s frames, so their counts depend
 * on that step length.
 */
#include "game/play/BallLayer.h"

#include "PlayTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/play/JumpCoin.h"

#include <cmath>
#include <numbers>

using gillwick::BallLayer;

namespace {

// Capsules hang on the fixture's scene, and the two static helpers turn the skeleton's current
// state into plain names that a failed check can print.
class BallLayerTest : public playtest::PlayFixture {
protected:
    // The defaults give skin 0 in its second colour. The raw pointer returned stays valid because
    // the scene holds the capsule; once it is removed from there, it must not be used.
    BallLayer* makeCapsule(int skin = 0, int colorIndex = 1)
    {
        auto capsule = BallLayer::create();
        capsule->initMainLayer(skin, colorIndex);
        // A unit direction times the radius: cos 100° is about -0.174 and sin 100° about 0.985, so
        // the capsule sits 819 from the centre at 100°. The light test relies on this same angle.
        capsule->setPosition(engine::Vec2(-0.1736482f, 0.9848077f) * 819);
        scene->addChild(capsule);
        return capsule.get();
    }
    static std::string animationOf(const BallLayer* capsule)
    {
        // With nothing playing the pointer is null, so the helper returns a marker and the
        // comparison fails with a readable text instead of a crash.
        const auto* animation = capsule->getSkeleton()->getCurrentAnimation();
        return animation ? animation->name : "(none)";
    }
    static std::string skinOf(BallLayer* capsule)
    {
        const auto* skin = capsule->getSkeleton()->getSkeleton().getSkin();
        return skin ? skin->name : "(none)";
    }
};

TEST_F(BallLayerTest, ANewCapsuleIsHiddenEmptyAndIdlesInItsColour)
{
    BallLayer* capsule = makeCapsule(0, 1);
    EXPECT_FALSE(capsule->isVisible());
    EXPECT_FLOAT_EQ(capsule->getTrackDegrees(), 350);
    EXPECT_EQ(capsule->getBoosterType(), gillwick::kBoosterNone);
    EXPECT_FALSE(capsule->isCollided());
    EXPECT_FALSE(capsule->isDying());
    ASSERT_NE(capsule->getSkeleton(), nullptr);
    EXPECT_EQ(skinOf(capsule), "empty");
    EXPECT_EQ(animationOf(capsule), "B_idle");
    ASSERT_NE(capsule->getLight(), nullptr);
    EXPECT_EQ(capsule->getLight()->getParent(), capsule->getSkeleton());
    EXPECT_EQ(capsule->getLight()->getLocalZOrder(), 10);
    EXPECT_EQ(capsule->getLight()->getAnchorPoint(), engine::Vec2(0.5f, 0));
}

TEST_F(BallLayerTest, AnimationNamesFollowTheSkinsPaletteEntries)
{
    struct Case {
        int skin;
        const char* idle[3];
        const char* die[3];
    };
    // The index counts within the skin's own palette, not over all colours: index 1 is "B_" for
    // skin 0 but "EG_" for skin 2 and "Ghost02_" for skin 42.
    const Case cases[] = {
        {0, {"R_idle", "B_idle", "Y_idle"}, {"R_die", "B_die", "Y_die"}},
        {2, {"R_idle", "EG_idle", "Y_idle"}, {"R_die", "EG_die", "Y_die"}},
        {42, {"Ghost01_idle", "Ghost02_idle", "Ghost03_idle"}, {"Ghost01_die", "Ghost02_die", "Ghost03_die"}},
        {61,
         {"goldfish01_idle", "goldfish02_idle", "goldfish03_idle"},
         {"goldfish01_die", "goldfish02_die", "goldfish03_die"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        BallLayer* capsule = makeCapsule(c.skin, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(capsule->getIdleName(i), c.idle[i]);
            EXPECT_EQ(capsule->getDieName(i), c.die[i]);
            // The capsule skeleton has every one of them.
            EXPECT_TRUE(capsule->getSkeleton()->setAnimation(0, capsule->getIdleName(i), false));
            EXPECT_TRUE(capsule->getSkeleton()->setAnimation(0, capsule->getDieName(i), false));
        }
    }
}

// What the fish takes from the capsule, by what it carries and how close it comes.
TEST_F(BallLayerTest, TheCapsuleIsTakenOnceWithinReachAndReportsWhatItCarried)
{
    // A booster of -1 is an empty capsule. The result is booster plus 2 when taken, 8 for an empty
    // one, and 0 when the fish is out of reach.
    struct Case {
        int booster;
        float distance;
        int result;
        const char* skin;
    };
    // The reach is strict: 99.9 takes the capsule and exactly 100 does not. For example, booster 4
    // at distance 1 gives 6, while the same booster at 100 gives 0 and keeps its "life" skin.
    const Case cases[] = {
        {-1, 0, 8, "empty"}, {0, 99.9f, 2, "boost"}, {1, 50, 3, "coin"},  {2, 10, 4, "slow"},
        {3, 99, 5, "point"}, {4, 1, 6, "life"},      {4, 100, 0, "life"}, {-1, 150, 0, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.booster << " at " << c.distance);
        BallLayer* capsule = makeCapsule(0, 2);
        capsule->setAsBooster(c.booster);
        capsule->prepareForLap(2);
        EXPECT_EQ(skinOf(capsule), c.skin);
        // The fish stands straight below the capsule, so the distance between them is c.distance
        // itself.
        const engine::Vec2 fish = capsule->getPosition() + engine::Vec2(0, -c.distance);
        EXPECT_EQ(capsule->checkCollision(fish), c.result);
        const bool taken = c.result != 0;
        EXPECT_EQ(capsule->isCollided(), taken);
        EXPECT_EQ(capsule->isDying(), taken);
        EXPECT_EQ(animationOf(capsule), taken ? "Y_die" : "Y_idle");
        EXPECT_EQ(capsule->getLight()->isVisible(), !taken);
        // Taken once: the fish standing on it takes nothing more.
        EXPECT_EQ(capsule->checkCollision(capsule->getPosition()),
                  taken ? 0 : gillwick::objectTypeOfBooster(c.booster));
        // This must come last in the loop, since the scene's reference is what keeps the capsule
        // alive.
        capsule->removeFromParent();
    }
}

TEST_F(BallLayerTest, ReadyingTheCapsuleForTheNextLapMakesItTakeableAgainInItsNewColour)
{
    BallLayer* capsule = makeCapsule(0, 1);
    // A new capsule can be taken before any prepareForLap, even though it is still hidden. Taking
    // it here gives the next calls a used capsule to reset.
    EXPECT_EQ(capsule->checkCollision(capsule->getPosition()), 8);
    capsule->setAsBooster(gillwick::kBoosterShield);
    capsule->prepareForLap(0);
    EXPECT_TRUE(capsule->isVisible());
    EXPECT_FALSE(capsule->isCollided());
    EXPECT_FALSE(capsule->isDying());
    EXPECT_EQ(capsule->getColorIndex(), 0);
    EXPECT_EQ(animationOf(capsule), "R_idle");

    // The light blinks 10 times in every 2 s, for good.
    engine::Sprite* light = capsule->getLight();
    EXPECT_TRUE(light->isVisible());
    int changes = 0;
    bool shown = light->isVisible();
    // Four seconds are two rounds of 10 blinks. Each blink switches the light off and on, so 2 x
    // 10 x 2 = 40 changes are expected, with 2 to spare for switches that fall on a frame edge.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        step(1, 1.0f / 60);
        if (light->isVisible() != shown) {
            ++changes;
            shown = light->isVisible();
        }
    }
    EXPECT_NEAR(changes, 40, 2);
    EXPECT_EQ(light->getNumberOfRunningActions(), 1u);

    // The shield booster is 4, so the capsule now reports 4 + 2 = 6 and not the 8 it gave when
    // empty.
    EXPECT_EQ(capsule->checkCollision(capsule->getPosition()), 6);
    // Taken, the light is out and stays out.
    for (int frame = 0; frame < 60; ++frame) {
        step();
        ASSERT_FALSE(light->isVisible()) << frame;
    }

    // Readied again, the same blink goes on (one action, not two).
    capsule->prepareForLap(1);
    // The second call comes while the blink is already running; stacking another action on the
    // light would show up in the count below.
    capsule->prepareForLap(1);
    EXPECT_EQ(light->getNumberOfRunningActions(), 1u);
    changes = 0;
    shown = light->isVisible();
    for (int frame = 0; frame < 2 * 60; ++frame) {
        step(1, 1.0f / 60);
        if (light->isVisible() != shown) {
            ++changes;
            shown = light->isVisible();
        }
    }
    EXPECT_NEAR(changes, 20, 2);
}

TEST_F(BallLayerTest, SettingTheSameOrAnUnknownBoosterChangesNothing)
{
    BallLayer* capsule = makeCapsule();
    capsule->setAsBooster(gillwick::kBoosterFever);
    EXPECT_EQ(skinOf(capsule), "boost");
    // 17 is no booster, so both the type and the skin stay as they were. kBoosterNone is a real
    // value, though, and empties the capsule again.
    capsule->setAsBooster(17);
    EXPECT_EQ(capsule->getBoosterType(), gillwick::kBoosterFever);
    EXPECT_EQ(skinOf(capsule), "boost");
    capsule->setAsBooster(gillwick::kBoosterNone);
    EXPECT_EQ(skinOf(capsule), "empty");
    capsule->prepareForLap(0);
    EXPECT_EQ(capsule->checkCollision(capsule->getPosition()), 8);
}

TEST_F(BallLayerTest, TheLightSitsInwardsFacingWhereItIsTurned)
{
    BallLayer* capsule = makeCapsule();
    const float angle = 1.7453293f; // the capsule's place at 100°
    // The first argument is the light's own rotation in degrees, the second the capsule's place on
    // the circle in radians.
    capsule->setEffectRotation(-12.5f, angle);
    engine::Sprite* light = capsule->getLight();
    EXPECT_FLOAT_EQ(light->getRotation(), -12.5f);
    // Turning the angle by pi points back to the centre. At 100° this gives cos(-80°) x 35, about
    // 6.1, and sin(-80°) x 35, about -34.5, so the light ends up about 784 from the centre instead
    // of 819.
    EXPECT_NEAR(light->getPositionX(), std::cos(angle - std::numbers::pi) * 35, 1e-4);
    EXPECT_NEAR(light->getPositionY(), std::sin(angle - std::numbers::pi) * 35, 1e-4);
    // Inwards: closer to the centre than the capsule.
    EXPECT_LT((capsule->getPosition() + light->getPosition()).length(), capsule->getPosition().length());
}

TEST_F(BallLayerTest, FinishingTheRunPlaysTheTakenAnimation)
{
    BallLayer* capsule = makeCapsule(0, 0);
    capsule->prepareForLap(0);
    // Sets the capsule dying with no collision involved, and puts its light out as a taken one
    // does.
    capsule->setFinish();
    EXPECT_TRUE(capsule->isDying());
    EXPECT_EQ(animationOf(capsule), "R_die");
    EXPECT_FALSE(capsule->getLight()->isVisible());
}

TEST_F(BallLayerTest, TheGoldenFishsCoinShowsWhereItIsDroppedAndHidesWhenItHasPlayed)
{
    auto coin = gillwick::JumpCoin::create();
    ASSERT_TRUE(coin);
    scene->addChild(coin, 100);
    engine::SkeletonAnimation* skeleton = coin->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(skeleton->isVisible());
    EXPECT_EQ(skeleton->getLocalZOrder(), 12);

    // The position goes to the coin node and the rotation to its skeleton, so each is read back
    // from a different object.
    coin->dropAt({120, -40}, 33);
    EXPECT_EQ(coin->getPosition(), engine::Vec2(120, -40));
    EXPECT_FLOAT_EQ(skeleton->getRotation(), 33);
    EXPECT_TRUE(skeleton->isVisible());
    ASSERT_NE(skeleton->getCurrentAnimation(), nullptr);
    EXPECT_EQ(skeleton->getCurrentAnimation()->name, "coin_goldfish");
    const float duration = skeleton->getCurrentAnimation()->duration;
    // The length is rounded up to whole 1/60 s frames, plus two so that the end of the animation
    // is surely handled: 0.5 s would give 32 frames.
    step(static_cast<int>(std::ceil(duration * 60)) + 2);
    EXPECT_FALSE(skeleton->isVisible());

    // It can drop again.
    coin->dropAt({0, 0}, 0);
    EXPECT_TRUE(skeleton->isVisible());
}

} // namespace
