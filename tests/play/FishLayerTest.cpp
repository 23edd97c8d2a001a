// The fish: which animation each type plays in each colour, what follows each animation by itself,
// the start animation's two callbacks, colours, particles and the shield.
#include "play/ActorTestSupport.h"

#include "game/data/SharedTables.h"
#include "game/play/FishLayer.h"

#include "engine/scene/ParticleSystem.h"

namespace {

using gillwick::AnimationType;
using gillwick::FishLayer;
using gillwick::ZovuvuType;

constexpr int kBasicSkin = 1;  // basic_01, palette entries 0, 1, 2: "R_", "B_", "Y_"
constexpr int kGhostSkin = 43; // special_02, group 6: one skeleton skin per colour
// Its animation names have no colour prefix, and its puffs keep their own colour.
constexpr int kGoldenFishSkin = 62;

class FishLayerTest : public actortest::ActorTest {
protected:
    // The caller gets a counted reference, so the fish outlives its removal from the scene for as
    // long as the test holds it.
    engine::RefPtr<FishLayer> makeFish(int skinNumber)
    {
        auto fish = FishLayer::create();
        // Skin numbers start at 1, but the group lookup takes an index from 0. The init call below
        // takes the number unchanged.
        const ZovuvuType group = gillwick::zovuvuTypeOfSkin(skinNumber - 1);
        EXPECT_TRUE(fish->initZovuvuWithSkinType(group, skinNumber));
        scene->addChild(fish);
        return fish;
    }
    // Plays the start animation through to idle.
    void comeOut(FishLayer& fish)
    {
        fish.setAnimation(gillwick::kAnimationStart);
        // A failed ASSERT here leaves only this helper and not the test that called it, so later
        // checks in that test still run.
        ASSERT_TRUE(stepUntil([&] { return fish.getCurrentAnimation() == gillwick::kAnimationIdle; }));
    }
};

TEST_F(FishLayerTest, EachAnimationTypePlaysItsNameInTheCurrentColour)
{
    struct Case {
        AnimationType type;
        const char* suffix;
        bool loops;
    };
    const Case cases[] = {
        {gillwick::kAnimationStart, "start", false}, {gillwick::kAnimationCrash, "crash", false},
        {gillwick::kAnimationDie1, "die1", false},   {gillwick::kAnimationDie2, "die2", false},
        {gillwick::kAnimationEat, "eat", false},     {gillwick::kAnimationIdle, "idle", true},
        {gillwick::kAnimationJump1, "jump1", false}, {gillwick::kAnimationJump2, "jump2", false},
    };
    struct Skin {
        int number;
        int variant;
        const char* prefix;
    };
    // Ordinary skins carry the colour in the animation name. The ghost and the golden fish have
    // plain names, so their prefix is empty whatever the variant.
    const Skin skins[] = {
        {kBasicSkin, 0, "R_"}, {kBasicSkin, 2, "Y_"}, {kGhostSkin, 1, ""}, {kGoldenFishSkin, 0, ""}};
    for (const Skin& skin : skins) {
        auto fish = makeFish(skin.number);
        // Must come before setAnimation, because an ordinary skin picks up a new colour only when
        // its next animation starts.
        fish->setType(skin.variant);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(skin.number) + " " + c.suffix);
            fish->setAnimation(c.type);
            EXPECT_EQ(fish->getCurrentAnimation(), c.type);
            EXPECT_EQ(playing(fish->getSkeleton()), std::string(skin.prefix) + c.suffix);
            EXPECT_EQ(looping(fish->getSkeleton()), c.loops);
        }
        fish->removeFromParent();
    }
}

TEST_F(FishLayerTest, TheSameAnimationTwiceDoesNotRestartIt)
{
    auto fish = makeFish(kBasicSkin);
    fish->setAnimation(gillwick::kAnimationIdle);
    step(20);
    // 20 frames are about 0.33 s of play. A restart would throw the track time back to near zero,
    // so any value above this one shows that the second call was ignored.
    const double played = fish->getSkeleton()->getState().getCurrent(0)->trackTime;
    ASSERT_GT(played, 0.3);
    fish->setAnimation(gillwick::kAnimationIdle);
    step();
    EXPECT_GT(fish->getSkeleton()->getState().getCurrent(0)->trackTime, played);
}

TEST_F(FishLayerTest, TheStartAnimationCallsLandingThenDoneOnceAndLeavesTheFishIdlingAndPuffing)
{
    auto fish = makeFish(kBasicSkin);
    std::vector<std::string> calls;
    engine::Node* landedNode = nullptr;
    fish->setLandingCallback([&](engine::Node* sender) {
        calls.push_back("landing");
        landedNode = sender;
    });
    fish->setStartDoneCallback([&] {
        calls.push_back("done");
        // By the time the done callback runs, the fish has already switched to idle and started
        // its puff, so a callback may rely on both.
        EXPECT_EQ(fish->getCurrentAnimation(), gillwick::kAnimationIdle);
        EXPECT_TRUE(fish->getParticle(fish->getCurrentParticle())->isActive()); // puffing
    });
    const int puffBefore = fish->getCurrentParticle();
    fish->setAnimation(gillwick::kAnimationStart);
    ASSERT_TRUE(stepUntil([&] { return calls.size() == 2; }));
    step(120); // idle loops complete over and over; nothing fires again
    EXPECT_EQ(calls, (std::vector<std::string>{"landing", "done"}));
    EXPECT_EQ(landedNode, fish.get());
    EXPECT_EQ(playing(fish->getSkeleton()), "R_idle");
    // Exactly one puff was started: each one moves on to the next system, so a second would leave
    // the index two further.
    EXPECT_EQ(fish->getCurrentParticle(), (puffBefore + 1) % FishLayer::kParticleCount);
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The length check comes first because the sizes are unsigned: with a text shorter than the
    // ending, the subtraction would wrap to a huge position.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(FishLayerTest, TheFishSoundsAsItComesOutAndLands)
{
    auto fish = makeFish(kBasicSkin);
    std::vector<std::size_t> soundsAtLanding;
    // Counts the sounds already played at the moment of landing. A 2 means that the landing sound
    // was started before the callback ran.
    fish->setLandingCallback([&](engine::Node*) { soundsAtLanding.push_back(audio.sounds().size()); });
    comeOut(*fish);
    const std::vector<std::string> files = played();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(endsWith(files[0], "soundsAndroid/zovuvu.ogg")) << files[0];
    EXPECT_TRUE(endsWith(files[1], "soundsAndroid/landing3.ogg")) << files[1];
    EXPECT_EQ(soundsAtLanding, std::vector<std::size_t>{2}); // the landing sound comes first
}

TEST_F(FishLayerTest, AHatFallsWithTheSoundOfItsKind)
{
    struct Case {
        int skinNumber;
        const char* sound; // "" for a skin without a hat
    };
    // The cases cover both sides of the change from leather to iron between skins 12 and 13, and
    // three skins that fall silently.
    const Case cases[] = {{1, ""},
                          {2, "soundsAndroid/death_hat_leather.ogg"},
                          {12, "soundsAndroid/death_hat_leather.ogg"},
                          {13, "soundsAndroid/death_hat_iron.ogg"},
                          {25, "soundsAndroid/death_hat_iron.ogg"},
                          {39, ""},
                          {54, "soundsAndroid/death_hat_leather.ogg"},
                          {62, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skinNumber);
        auto fish = makeFish(c.skinNumber);
        // Drops anything recorded while the fish was built, so the list below holds only what its
        // death played.
        audio.clear();
        fish->setAnimation(gillwick::kAnimationDie1);
        ASSERT_TRUE(stepUntil([&] { return fish->getCurrentAnimation() == gillwick::kAnimationDie2; }));
        // Gives the hat a second to fall, and for a skin without one gives a wrong sound time to
        // show up.
        step(60);
        const std::vector<std::string> files = played();
        // Tests the first character, so an empty string takes the silent branch.
        if (*c.sound) {
            ASSERT_EQ(files.size(), 1u);
            EXPECT_TRUE(endsWith(files[0], c.sound)) << files[0];
        } else {
            EXPECT_TRUE(files.empty());
        }
        fish->removeFromParent();
    }
}

TEST_F(FishLayerTest, TheStartCallbacksMayTakeTheFishAway)
{
    for (bool atLanding : {true, false}) {
        SCOPED_TRACE(atLanding);
        // The temporary reference ends with this statement. A callback that removes the fish
        // therefore drops the last reference while the fish is still handling its own animation
        // event, and the pointer must not be used afterwards.
        FishLayer* fish = makeFish(kBasicSkin).get(); // the scene holds it alone
        // The callbacks capture a plain pointer. A counted one, stored inside the fish, would keep
        // the fish alive and defeat the test.
        if (atLanding)
            fish->setLandingCallback([fish](engine::Node*) { fish->removeFromParent(); });
        else
            fish->setStartDoneCallback([fish] { fish->removeFromParent(); });
        fish->setAnimation(gillwick::kAnimationStart);
        step();
        step(1, 2.f); // one long frame: the landing and the end of the animation come together
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(FishLayerTest, RebuildingTheFishDropsTheLandingCallback)
{
    auto fish = makeFish(kBasicSkin);
    int landings = 0;
    fish->setLandingCallback([&](engine::Node*) { ++landings; });
    // Building again replaces the skeleton and clears the landing callback, so a caller that
    // rebuilds the fish has to set the callback again.
    ASSERT_TRUE(fish->initZovuvuWithSkinType(gillwick::kZovuvuBasic, kBasicSkin));
    fish->setAnimation(gillwick::kAnimationStart);
    ASSERT_TRUE(stepUntil([&] { return fish->getCurrentAnimation() == gillwick::kAnimationIdle; }));
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(fish->getChildrenCount(), 1u); // the old skeleton went
}

TEST_F(FishLayerTest, CrashEatAndLandingReturnToIdleWhileTakeOffHolds)
{
    auto fish = makeFish(kBasicSkin);
    comeOut(*fish);
    // These three fall back to idle by themselves. The take-off, tested below, keeps its type
    // after it has played out, and the fish waits for the next setAnimation.
    for (AnimationType t : {gillwick::kAnimationCrash, gillwick::kAnimationEat, gillwick::kAnimationJump2}) {
        SCOPED_TRACE(t);
        fish->setAnimation(t);
        EXPECT_TRUE(stepUntil([&] { return fish->getCurrentAnimation() == gillwick::kAnimationIdle; }, 120));
        EXPECT_TRUE(looping(fish->getSkeleton()));
    }
    fish->setAnimation(gillwick::kAnimationJump1);
    // The speed is changed first so that the 1 read afterwards proves a reset and is not just the
    // value it started with.
    fish->getSkeleton()->setTimeScale(2);
    step(60);
    EXPECT_EQ(fish->getCurrentAnimation(), gillwick::kAnimationJump1);
    EXPECT_FLOAT_EQ(fish->getSkeleton()->getTimeScale(), 1);
}

TEST_F(FishLayerTest, CaughtTheFishPlaysBothDeathsAndFadesOut)
{
    auto fish = makeFish(kBasicSkin);
    // Coming out leaves the puff running, which gives the check that death stops it something to
    // stop.
    comeOut(*fish);
    fish->setAnimation(gillwick::kAnimationDie1);
    EXPECT_FALSE(fish->getParticle(fish->getCurrentParticle())->isActive()); // the puff stops
    ASSERT_TRUE(stepUntil([&] { return fish->getCurrentAnimation() == gillwick::kAnimationDie2; }));
    EXPECT_EQ(playing(fish->getSkeleton()), "R_die2");
    // 20 frames are about 0.33 s, just past the fade, so the opacity must have reached zero. The
    // second death stays the current animation after that.
    step(20); // 0.3 s
    EXPECT_EQ(fish->getSkeleton()->getOpacity(), 0);
    step(60);
    EXPECT_EQ(fish->getCurrentAnimation(), gillwick::kAnimationDie2); // nothing follows
}

TEST_F(FishLayerTest, AnOrdinarySkinTakesTheNewColourAtItsNextAnimation)
{
    auto fish = makeFish(kBasicSkin);
    comeOut(*fish);
    fish->setType(1);
    EXPECT_EQ(playing(fish->getSkeleton()), "R_idle"); // the running animation goes on
    fish->setAnimation(gillwick::kAnimationEat);
    EXPECT_EQ(playing(fish->getSkeleton()), "B_eat");
    ASSERT_TRUE(stepUntil([&] { return fish->getCurrentAnimation() == gillwick::kAnimationIdle; }));
    EXPECT_EQ(playing(fish->getSkeleton()), "B_idle");

    // A capsule eaten while a coin's "eat" still plays: that "eat" goes on in the old colour, and
    // its end still brings the fish back to idle, now in the new colour.
    fish->setAnimation(gillwick::kAnimationEat);
    // The colour changes while "eat" is running. The next setAnimation asks for the same type and
    // is ignored, so the new prefix first appears with the idle that follows.
    fish->setType(2);
    fish->setAnimation(gillwick::kAnimationEat);
    EXPECT_EQ(playing(fish->getSkeleton()), "B_eat");
    ASSERT_TRUE(stepUntil([&] { return fish->getCurrentAnimation() == gillwick::kAnimationIdle; }, 120));
    EXPECT_EQ(playing(fish->getSkeleton()), "Y_idle");
}

TEST_F(FishLayerTest, ASpecialSkinChangesItsSkeletonSkinPerColour)
{
    auto fish = makeFish(kGhostSkin);
    EXPECT_EQ(fish->getColorVariant(), 0);
    ASSERT_TRUE(fish->getSkeleton()->getSkeleton().getSkin());
    EXPECT_EQ(fish->getSkeleton()->getSkeleton().getSkin()->name, "special_02_Ghost01");
    // Unlike an ordinary skin, this one changes at once, with no new animation needed. Variants
    // count from 0 and the skin names from 1, so variant 2 wears Ghost03.
    fish->setType(2);
    EXPECT_EQ(fish->getSkeleton()->getSkeleton().getSkin()->name, "special_02_Ghost03");
    fish->setType(7); // no such colour: ignored
    EXPECT_EQ(fish->getColorVariant(), 2);
}

TEST_F(FishLayerTest, AnOrdinarySkinWearsItsOwnSkeletonSkin)
{
    auto fish = makeFish(kBasicSkin);
    EXPECT_EQ(fish->getColorVariant(), 0);
    ASSERT_TRUE(fish->getSkeleton()->getSkeleton().getSkin());
    // The skeleton skin is named after the skin alone; the colour of an ordinary fish comes from
    // the animation prefix instead.
    EXPECT_EQ(fish->getSkeleton()->getSkeleton().getSkin()->name, "basic_01");
}

TEST_F(FishLayerTest, PuffsTakeTheCurrentColourExceptTheGoldenFishs)
{
    auto fish = makeFish(kBasicSkin);
    // Index 0 is skin number 1. Its palette maps a variant to an entry of the shared colour table,
    // which is then made opaque for the comparison.
    const auto& look = gillwick::kSkinLooks[0];
    for (int variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        fish->setType(variant);
        fish->showParticle();
        // Read after showParticle, which moves on to the next system; the index from before would
        // give the previous puff.
        const engine::ParticleSystem* puff = fish->getParticle(fish->getCurrentParticle());
        const engine::Color4F expected(
            engine::Color4B(gillwick::kPaletteColors[static_cast<std::size_t>(look.palette[variant])], 255));
        EXPECT_EQ(puff->getStartColor(), expected);
        EXPECT_EQ(puff->getStartColorVar(), expected);
        EXPECT_EQ(puff->getEndColor(), expected);
        EXPECT_EQ(puff->getEndColorVar(), expected);
        EXPECT_EQ(fish->getColor(variant), expected);
    }

    auto gold = makeFish(kGoldenFishSkin);
    // The first puff of a new fish uses system 1, so its colour is noted before setType and
    // showParticle have a chance to change it.
    const engine::Color4F own = gold->getParticle(1)->getStartColor();
    gold->setType(2);
    gold->showParticle();
    EXPECT_EQ(gold->getCurrentParticle(), 1);
    EXPECT_EQ(gold->getParticle(1)->getStartColor(), own);
    EXPECT_EQ(gold->getParticle(1)->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
}

TEST_F(FishLayerTest, PuffsGoRoundTheFiveSystems)
{
    auto fish = makeFish(kBasicSkin);
    for (int i = 0; i < FishLayer::kParticleCount; ++i)
        ASSERT_TRUE(fish->getParticle(i)) << i;
    std::vector<int> used;
    // Seven puffs are more than the five systems, so the index has to wrap: it starts at 0, moves
    // on before each puff and returns to 0 on the fifth.
    for (int i = 0; i < 7; ++i) {
        fish->showParticle();
        used.push_back(fish->getCurrentParticle());
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    // Stops only the current system, here 2. Earlier puffs such as the one in system 1 run on.
    fish->hideParticle();
    EXPECT_FALSE(fish->getParticle(2)->isActive());
    EXPECT_TRUE(fish->getParticle(1)->isActive());
}

TEST_F(FishLayerTest, TheShieldWaitsHiddenInFrontOfTheFish)
{
    auto fish = makeFish(kBasicSkin);
    engine::SkeletonAnimation* shield = fish->getShield();
    ASSERT_TRUE(shield);
    // As a child of the skeleton the shield follows its movement, and its position is measured in
    // the skeleton's space, not the fish's.
    EXPECT_EQ(shield->getParent(), fish->getSkeleton());
    EXPECT_FALSE(shield->isVisible());
    EXPECT_EQ(shield->getPosition(), engine::Vec2(-120, 0));
    EXPECT_EQ(playing(shield), "idle");
    EXPECT_TRUE(looping(shield));
}

TEST_F(FishLayerTest, AGroupWithoutASkeletonBuildsNothing)
{
    auto fish = FishLayer::create();
    // Group 14 has no skeleton, so init returns false and leaves the fish without one. The calls
    // below must then do nothing, and the animation type stays at kAnimationNone even after idle
    // was asked for.
    EXPECT_FALSE(fish->initZovuvuWithSkinType(static_cast<ZovuvuType>(14), 1));
    EXPECT_FALSE(fish->getSkeleton());
    fish->setAnimation(gillwick::kAnimationIdle); // harmless
    fish->showParticle();
    EXPECT_EQ(fish->getCurrentAnimation(), gillwick::kAnimationNone);
}

} // namespace
