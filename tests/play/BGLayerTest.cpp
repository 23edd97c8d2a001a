// The background and Zirur: where he starts, how the disc is painted lap by lap whatever the step
// size, his animation states and what ends them, his last laps with their two callbacks, his volume
// by distance, and the sleepy Zirur of skin 34.
#include "play/ActorTestSupport.h"

#include "game/data/SharedTables.h"
#include "game/play/BGLayer.h"
#include "game/play/SleepyZirur.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

using gillwick::BGLayer;
using gillwick::ZirurAnimationType;

// setNextBg takes its turn in radians, while the layer and these tests count in degrees; turn()
// converts with this.
constexpr float kRadiansPerDegree = 0.017453292f;
// Zirur's angle on a fresh layer, so the first lap is only 281.25 degrees long. The turns below
// are chosen around that: turn(300) passes the line and leaves him at 18.75 on the next lap.
constexpr float kStartDegrees = 78.75f;
// The colour of sector 3, which is the same for the skins tested here; the other three sectors
// take theirs from the skin's palette. The last lap is painted with it.
constexpr engine::Color3B kLightBlue{3, 191, 255};

class BGLayerTest : public actortest::ActorTest {
protected:
    // The layer type is a parameter so that SleepyZirur gets the same set-up. Both the scene and
    // the returned pointer hold the layer, so removeFromParent() alone does not destroy it while a
    // test keeps its `bg`.
    template <class Layer = BGLayer> engine::RefPtr<Layer> makeBackground(int skin)
    {
        auto bg = Layer::create();
        bg->initMainLayerWithColor(skin);
        scene->addChild(bg);
        return bg;
    }
    // Goes straight to setNextBg, so no frame passes: the angle, laps and colours change at once,
    // while eye animations and fades move on only with step(). turn(bg, 90) passes about 1.571
    // radians.
    static void turn(BGLayer& bg, float degrees, bool runOver = false)
    {
        bg.setNextBg(degrees * kRadiansPerDegree, runOver);
    }
    // Opens the eyes as the run starts and waits for Zirur's rest.
    void open(BGLayer& bg, ZirurAnimationType rest = gillwick::kZirurIdle)
    {
        bg.setAnimation(gillwick::kZirurOpening);
        // A failed ASSERT leaves only this helper, not the test that called it, so the later
        // checks of that test still run and may fail as a consequence.
        ASSERT_TRUE(stepUntil([&] { return bg.getState() == rest; }));
    }
    // The state is checked before the first step and again after each one, so a state already
    // reached costs no frame and one that lasts a single frame is still seen. False means the
    // limit ran out.
    bool waitFor(BGLayer& bg, ZirurAnimationType state, int limit = 600)
    {
        return stepUntil([&] { return bg.getState() == state; }, limit);
    }
    // Reads track 0 of each eye, with "" for an eye that plays nothing. Comparing the whole list
    // with allEyes() checks that the eyes move together, and a failure prints the name for each of
    // them.
    static std::vector<std::string> eyeAnimations(const BGLayer& bg)
    {
        std::vector<std::string> names;
        for (int i = 0; i < BGLayer::kEyeCount; ++i)
            names.push_back(playing(bg.getEye(i)));
        return names;
    }
    static std::vector<std::string> allEyes(const std::string& name)
    {
        return std::vector<std::string>(BGLayer::kEyeCount, name);
    }
};

TEST_F(BGLayerTest, ZirurStartsBehindTheFishWithHisEyesFrozenOpening)
{
    auto bg = makeBackground(0);
    EXPECT_NEAR(bg->getDegrees(), kStartDegrees, 1e-3);
    EXPECT_EQ(bg->getLaps(), 0);
    EXPECT_EQ(bg->getState(), gillwick::kZirurOpening);
    // Current is the colour that fills the disc and next the one being swept over it. Before the
    // first lap ends these are sectors 2 and 0, as if a lap in the last palette colour had just
    // been completed.
    EXPECT_EQ(bg->getCurrentColor(), 2);
    EXPECT_EQ(bg->getNextColor(), 0);
    EXPECT_FALSE(bg->isLastLap());
    EXPECT_NEAR(bg->getEyesLayer()->getRotation(), kStartDegrees, 1e-3);
    EXPECT_NEAR(bg->getMonsterTurning()->getRotation(), kStartDegrees, 1e-3);
    EXPECT_EQ(bg->getMonsterFixed()->getRotation(), 0);

    // One position for each eye, by index. The loop runs to kEyeCount, so a change of that count
    // needs a change here too.
    const engine::Vec2 eyePositions[] = {{5, 760}, {5, 592}, {5, 510}};
    // A second of frames gives the animations time to move; trackTime still being 0 afterwards is
    // what proves them frozen.
    step(60);
    for (int i = 0; i < BGLayer::kEyeCount; ++i) {
        SCOPED_TRACE(i);
        engine::SkeletonAnimation* eye = bg->getEye(i);
        ASSERT_TRUE(eye);
        EXPECT_EQ(eye->getParent(), bg->getEyesLayer());
        EXPECT_EQ(eye->getPosition(), eyePositions[i]);
        EXPECT_EQ(eye->getRotation(), 180);
        EXPECT_TRUE(eye->isVisible());
        EXPECT_EQ(playing(eye), "open");
        EXPECT_EQ(eye->getState().getCurrent(0)->trackTime, 0); // frozen until the run starts
    }
}

TEST_F(BGLayerTest, TheDiscShowsTheSkinsColoursAndStartsOnItsLastOne)
{
    for (int skin : {0, 15, 42, 61}) {
        SCOPED_TRACE(skin);
        auto bg = makeBackground(skin);
        const auto& palette = gillwick::kSkinLooks[static_cast<std::size_t>(skin)].palette;
        for (int i = 0; i < 3; ++i) {
            // Two lookups: the skin's palette holds indexes, and kPaletteColors turns each index
            // into a colour.
            const engine::Color3B expected = gillwick::kPaletteColors[static_cast<std::size_t>(palette[i])];
            EXPECT_EQ(bg->getSectorColor(i), expected);
            EXPECT_EQ(bg->getSector(i)->getColor(), expected);
            EXPECT_EQ(bg->getSector(i)->getScale(), 10);
        }
        EXPECT_EQ(bg->getSectorColor(3), kLightBlue);
        // Z-order decides what is seen: the full disc lies at 5, the sweeping sector above it at
        // 25, and the sector whose turn has not come at 3, hidden under the disc.
        EXPECT_EQ(bg->getSector(2)->getPercentage(), 100);
        EXPECT_EQ(bg->getSector(2)->getLocalZOrder(), 5);
        EXPECT_EQ(bg->getSector(0)->getLocalZOrder(), 25);
        EXPECT_EQ(bg->getSector(1)->getLocalZOrder(), 3);
        // The first setNextBg (of nothing, as the play scene makes it) shows the sweep so far.
        turn(*bg, 0);
        // 78.75 of 360 degrees is 21.875 percent, and the sweep is drawn 0.2 percent further than
        // the angle, so 22.075 is expected. The same 0.2 appears in the other percentage checks.
        EXPECT_NEAR(bg->getSector(0)->getPercentage(), kStartDegrees / 360 * 100 + 0.2, 1e-3);
        EXPECT_EQ(bg->getMonsterFixed()->getColor(), bg->getSectorColor(0));
        EXPECT_EQ(bg->getMonsterTurning()->getColor(), bg->getSectorColor(0));
        // Takes this skin's layer out before the next one is made, so the scene holds one
        // background at a time.
        bg->removeFromParent();
    }
}

TEST_F(BGLayerTest, OnlyTheGlowingSkinsHaveAGlow)
{
    struct Case {
        int skin;
        int glowMode;
        engine::Color3B firstGlow;
    };
    // Each row is a skin, its glow mode and its first glow colour. Mode 0 means no glow sprites
    // exist, so the colour of the first row is not read.
    const Case cases[] = {
        {0, 0, {}}, {58, 1, {196, 251, 236}}, {42, 2, {255, 255, 255}}, {61, 3, {255, 255, 164}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        auto bg = makeBackground(c.skin);
        EXPECT_EQ(bg->getGlowMode(), c.glowMode);
        EXPECT_EQ(bg->getGlowFixed() != nullptr, c.glowMode > 0);
        EXPECT_EQ(bg->getGlowTurning() != nullptr, c.glowMode > 0);
        if (c.glowMode > 0) {
            EXPECT_EQ(bg->getGlowFixed()->getColor(), c.firstGlow);
            EXPECT_EQ(bg->getGlowTurning()->getLocalZOrder(), 50);
        }
        bg->removeFromParent();
    }
}

// Two laps and a bit, cut into steps of every size (one step included): the same disc at the end.
class SetNextBgStepTest : public BGLayerTest, public ::testing::WithParamInterface<int> {};

// From 78.75, 800 degrees lead to 878.75: two laps and 158.75 degrees of the third. By then sector
// 1 is the full disc, sector 2 sweeps at about 44.3 percent and sector 0 has dropped to the bottom
// at z-order 1.
TEST_P(SetNextBgStepTest, TheSameDistanceGivesTheSameDiscWhateverTheStepSize)
{
    auto bg = makeBackground(0);
    const int steps = GetParam();
    constexpr float kTotal = 800;
    for (int i = 0; i < steps; ++i)
        turn(*bg, kTotal / static_cast<float>(steps));

    // Thousands of small float additions do not sum to exactly 800, so the angle and the
    // percentage get some room. Laps, colours and z-orders must still match exactly.
    const float tolerance = 0.02f;
    EXPECT_EQ(bg->getLaps(), 2);
    EXPECT_NEAR(bg->getDegrees(), kStartDegrees + kTotal - 720, tolerance);
    EXPECT_EQ(bg->getCurrentColor(), 1);
    EXPECT_EQ(bg->getNextColor(), 2);
    EXPECT_EQ(bg->getSector(1)->getPercentage(), 100);
    EXPECT_NEAR(bg->getSector(2)->getPercentage(), (kStartDegrees + kTotal - 720) / 360 * 100 + 0.2,
                tolerance);
    EXPECT_EQ(bg->getSector(1)->getLocalZOrder(), 5);
    EXPECT_EQ(bg->getSector(2)->getLocalZOrder(), 25);
    EXPECT_EQ(bg->getSector(0)->getLocalZOrder(), 1);
    EXPECT_EQ(bg->getMonsterTurning()->getColor(), bg->getSectorColor(2));
    EXPECT_NEAR(bg->getEyesLayer()->getRotation(), bg->getDegrees(), 1e-4);
}

// One step is a single turn of 800 degrees that passes the line twice, so setNextBg must handle
// several lap ends in one call. Two steps pass it once each, and 3200 steps are 0.25 degrees
// apiece.
INSTANTIATE_TEST_SUITE_P(StepCounts, SetNextBgStepTest, ::testing::Values(1, 2, 7, 160, 3200));

TEST_F(BGLayerTest, EachLapThePaintedColourBecomesTheDiscAndTheNextOneSweeps)
{
    auto bg = makeBackground(0);
    // Brings the angle to exactly 350, still on the first lap.
    turn(*bg, 350 - kStartDegrees);
    EXPECT_EQ(bg->getLaps(), 0);
    EXPECT_NEAR(bg->getSector(0)->getPercentage(), 350.f / 360 * 100 + 0.2, 1e-3);
    turn(*bg, 9.5f);
    EXPECT_EQ(bg->getLaps(), 0);
    // 359.5 degrees is 99.86 percent, and the extra 0.2 would make it 100.06; the value is held at
    // 100.
    EXPECT_EQ(bg->getSector(0)->getPercentage(), 100); // 359.5 sweeps it all
    turn(*bg, 1);
    EXPECT_EQ(bg->getLaps(), 1);
    // 359.5 + 1 passes 360 and the remainder is carried over, so the new lap starts at 0.5 degrees
    // and not at 0.
    EXPECT_NEAR(bg->getDegrees(), 0.5f, 1e-3);
    EXPECT_EQ(bg->getCurrentColor(), 0);
    EXPECT_EQ(bg->getNextColor(), 1);
    EXPECT_EQ(bg->getSector(0)->getPercentage(), 100);
    EXPECT_NEAR(bg->getSector(1)->getPercentage(), 0.5f / 360 * 100 + 0.2, 1e-3);
    EXPECT_EQ(bg->getSector(2)->getLocalZOrder(), 1);
    EXPECT_EQ(bg->getMonsterFixed()->getColor(), bg->getSectorColor(1));

    // Two whole laps in one call: the angle stays at 0.5, the count goes from 1 to 3 and the
    // colours move on by two.
    turn(*bg, 720);
    EXPECT_EQ(bg->getLaps(), 3);
    EXPECT_EQ(bg->getCurrentColor(), 2); // 0, 1, 2, then 0 again
    EXPECT_EQ(bg->getNextColor(), 0);
}

TEST_F(BGLayerTest, AfterTheRunZirurFinishesHisLapRunsOneLightBlueLapAndDiesOnce)
{
    auto bg = makeBackground(58); // a glowing skin: the glow goes dark on the last lap
    open(*bg);
    int lapEnds = 0, finishes = 0;
    bg->setLapEndCallback([&] { ++lapEnds; });
    bg->setFinishedCallback([&] { ++finishes; });
    bg->setAnimation(gillwick::kZirurCalming);

    turn(*bg, 200, true); // 278.75: still on the lap of the run
    EXPECT_FALSE(bg->isLastLap());
    turn(*bg, 100, true); // the lap ends: the last lap begins
    // 278.75 + 100 is 378.75, so the line is passed with the run over. That starts the last lap at
    // 18.75 degrees; the lap just finished still counts, which makes getLaps() 1.
    EXPECT_TRUE(bg->isLastLap());
    EXPECT_EQ(bg->getLaps(), 1);
    EXPECT_EQ(bg->getNextColor(), BGLayer::kLastLapColor);
    EXPECT_EQ(bg->getMonsterTurning()->getColor(), kLightBlue);
    EXPECT_EQ(bg->getGlowTurning()->getColor(), engine::Color3B::black());
    EXPECT_EQ(bg->getSector(3)->getLocalZOrder(), 25);
    // The glow turns black at once, but its opacity reaches 0 over some frames, so it is checked
    // after ten.
    step(10);
    EXPECT_EQ(bg->getGlowFixed()->getOpacity(), 0);
    EXPECT_EQ(bg->getGlowTurning()->getOpacity(), 0);

    turn(*bg, 330, true); // 348.75 of the last lap
    EXPECT_EQ(lapEnds, 0);
    EXPECT_NE(bg->getState(), gillwick::kZirurDying);
    // 348.75 + 20 is 368.75. The lap-end callback runs inside this very turn, whereas the finished
    // callback comes in a later frame.
    turn(*bg, 20, true); // past the line: Zirur is done
    EXPECT_EQ(bg->getState(), gillwick::kZirurDying);
    EXPECT_EQ(bg->getLaps(), 1); // the last lap is not counted
    EXPECT_EQ(eyeAnimations(*bg), allEyes("die"));
    EXPECT_EQ(lapEnds, 1);
    turn(*bg, 5, true); // a caller that goes on turning him changes nothing
    EXPECT_EQ(lapEnds, 1);

    EXPECT_EQ(finishes, 0);
    ASSERT_TRUE(stepUntil([&] { return finishes > 0; }, 120));
    // Three more seconds of frames would show a second finished callback if dying could report its
    // end twice.
    step(180);
    EXPECT_EQ(finishes, 1);
    bg->setAnimation(gillwick::kZirurIdle); // dying is for good
    EXPECT_EQ(bg->getState(), gillwick::kZirurDying);
}

TEST_F(BGLayerTest, TheEndOfZirurMayTakeHisLayerAway)
{
    for (bool atLapEnd : {true, false}) {
        SCOPED_TRACE(atLapEnd);
        // The temporary RefPtr is gone after this line, so removing the layer in a callback
        // destroys it. With the lap-end callback that happens while setNextBg is still running on
        // the layer, and the code after the callback must cope with it.
        BGLayer* bg = makeBackground(0).get(); // the scene holds it alone
        open(*bg);
        auto leave = [bg] { bg->removeFromParent(); };
        if (atLapEnd)
            bg->setLapEndCallback(leave);
        else
            bg->setFinishedCallback(leave);
        turn(*bg, 300, true);
        // 18.75 + 400 passes the line and ends the last lap. From here on `bg` may point to a
        // destroyed layer, so the rest of the loop touches only the scene.
        turn(*bg, 400, true);
        step(120);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(BGLayerTest, OpeningEndsIdleAndGlaringComesAndGoesWithTheDistance)
{
    auto bg = makeBackground(0);
    open(*bg);
    EXPECT_TRUE(bg->isIdleState());
    EXPECT_EQ(eyeAnimations(*bg), allEyes("idle0"));
    EXPECT_TRUE(looping(bg->getEye(0)));
    EXPECT_EQ(bg->getEye(0)->getTimeScale(), 1);

    bg->setZirurByDistance(30, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurIdle);
    bg->setZirurByDistance(20, 1, false); // on another lap than the fish: no glare
    bg->setZirurByDistance(20, 0, true);  // after the run: no glare
    EXPECT_EQ(bg->getState(), gillwick::kZirurIdle);

    // The glare starts below 25 and needs the fish on Zirur's own lap with the run not over. Once
    // begun it holds at exactly 25 and ends beyond it, as 25.5 shows.
    bg->setZirurByDistance(24.9f, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurGlaring);
    EXPECT_EQ(eyeAnimations(*bg), allEyes("scale_up"));
    step(60);
    EXPECT_EQ(bg->getState(), gillwick::kZirurGlaring); // glaring holds while the fish is near
    bg->setZirurByDistance(25, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurGlaring);
    bg->setZirurByDistance(25.5f, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurCalming);
    EXPECT_EQ(eyeAnimations(*bg), allEyes("scale_down"));
    // Calming ends by itself: with no further distance call, Zirur returns to idle after some
    // frames.
    EXPECT_TRUE(waitFor(*bg, gillwick::kZirurIdle));
    EXPECT_EQ(eyeAnimations(*bg), allEyes("idle0"));
}

TEST_F(BGLayerTest, EveryChangeOfStateIsReportedOnce)
{
    auto bg = makeBackground(0);
    std::vector<int> states;
    // Set after the layer is made, when the state is already kZirurOpening. Setting that state
    // again in open() is no change, so the list begins with idle.
    bg->setStateChangedCallback([&] { states.push_back(bg->getState()); });
    open(*bg);
    bg->setZirurByDistance(10, 0, false);
    // The same distance again finds him glaring already and must not report a second time.
    bg->setZirurByDistance(10, 0, false);
    bg->setZirurByDistance(40, 0, false);
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurIdle));
    step(200); // idle loops: no change
    bg->setAnimation(gillwick::kZirurDying);
    step(120);
    EXPECT_EQ(states,
              (std::vector<int>{gillwick::kZirurIdle, gillwick::kZirurGlaring, gillwick::kZirurCalming,
                                gillwick::kZirurIdle, gillwick::kZirurDying}));
}

TEST_F(BGLayerTest, ZirurSleepsThroughTheSlowBoosterAndWakesReadyToGlareAgain)
{
    auto bg = makeBackground(0);
    open(*bg);
    bg->setAnimation(gillwick::kZirurFallingAsleep);
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_start"));
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurAsleep));
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_idle"));
    EXPECT_TRUE(looping(bg->getEye(1)));
    EXPECT_FALSE(bg->isIdleState());
    bg->setZirurByDistance(5, 0, false); // asleep: no glare
    EXPECT_EQ(bg->getState(), gillwick::kZirurAsleep);

    bg->setAnimation(gillwick::kZirurWaking);
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_end"));
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurIdle));
    EXPECT_EQ(eyeAnimations(*bg), allEyes("idle0"));
    // The same distance that was ignored during sleep now starts the glare, so the ignored call
    // left nothing behind that blocks it.
    bg->setZirurByDistance(5, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurGlaring);
}

TEST_F(BGLayerTest, TheVolumeFollowsHowFarZirurIsBehind)
{
    auto bg = makeBackground(0);
    // The pairs sit on both sides of the jumps: 9.9 is still full volume and 10 is not, 69.9 gives
    // 0.587 and 70 drops to the floor of 0.453. A fish level with Zirur or behind him, at 0 or
    // less, hears him in full.
    const std::pair<float, float> cases[] = {{-5, 1.0f},   {0, 1.0f},     {5, 1.0f},         {9.9f, 1.0f},
                                             {10, 0.987f}, {35, 0.891f},  {69.9f, 0.587f},   {70, 0.453f},
                                             {79, 0.453f}, {500, 0.453f}, {INFINITY, 0.453f}};
    for (auto [distance, volume] : cases) {
        SCOPED_TRACE(distance);
        // Lap 5 is not Zirur's lap, so the volume is shown to follow the distance alone, whatever
        // the laps.
        bg->setZirurByDistance(distance, 5, false);
        EXPECT_FLOAT_EQ(bg->getZirurVolume(), volume);
    }
    // A NaN compares false with everything and fits no range of distances, so the volume set last,
    // here the one for INFINITY, has to stay.
    bg->setZirurByDistance(NAN, 5, false);
    EXPECT_FLOAT_EQ(bg->getZirurVolume(), 0.453f); // unchanged
}

TEST_F(BGLayerTest, ZirursLoopStartsSilentFollowsTheDistanceAndStopsOnce)
{
    auto bg = makeBackground(0);
    // Making the layer has already started the loop; no distance call or opening is needed.
    ASSERT_EQ(audio.sounds().size(), 1u);
    const auto& sound = audio.sounds()[0];
    EXPECT_NE(sound.path.find("soundsAndroid/zirur/zirur_default.ogg"), std::string::npos) << sound.path;
    EXPECT_TRUE(sound.loop);
    EXPECT_EQ(sound.volume, 0);
    EXPECT_EQ(bg->getZirurSound(), sound.id);

    bg->setZirurByDistance(35, 0, false);
    EXPECT_FLOAT_EQ(audio.sounds()[0].volume, 0.891f);
    bg->setZirurSoundoff();
    EXPECT_EQ(audio.sounds()[0].state, engine::AudioState::Error);
    EXPECT_EQ(bg->getZirurSound(), -1);
    // Empties the record, so that the check below sees only what the next two calls do.
    audio.clear();
    bg->setZirurByDistance(5, 0, false); // the stopped id is no longer touched
    bg->setZirurSoundoff();
    EXPECT_TRUE(audio.calls().empty());
}

TEST_F(BGLayerTest, ABackgroundThatGoesTakesZirursLoopWithIt)
{
    {
        // The inner scope matters: `bg` also holds the layer, so the layer is destroyed, and its
        // loop stopped, when the scope closes and not at removeFromParent().
        auto bg = makeBackground(0);
        ASSERT_EQ(audio.sounds().size(), 1u);
        bg->removeFromParent();
    }
    EXPECT_EQ(audio.sounds()[0].state, engine::AudioState::Error);
}

TEST_F(BGLayerTest, ASkinWithoutAZirurSoundPlaysNone)
{
    auto bg = makeBackground(11);
    // -1 stands for no sound, the same value that setZirurSoundoff() leaves, and the distance call
    // below must not start one or touch the backend with it.
    EXPECT_EQ(bg->getZirurSound(), -1);
    bg->setZirurByDistance(5, 0, false);
    EXPECT_TRUE(audio.sounds().empty());
}

TEST_F(BGLayerTest, ATurnThatIsNotANumberLeavesZirurWhereHeIs)
{
    auto bg = makeBackground(0);
    // Added to the angle, a NaN would stay in it for good, and an infinite turn would have no last
    // lap end to stop at. Such turns are dropped whole, so the angle and the laps keep their
    // values.
    bg->setNextBg(NAN, false);
    bg->setNextBg(INFINITY, false);
    EXPECT_NEAR(bg->getDegrees(), kStartDegrees, 1e-3);
    EXPECT_EQ(bg->getLaps(), 0);
}

class SleepyZirurTest : public BGLayerTest {};

TEST_F(SleepyZirurTest, AfterOpeningHeFallsAsleepAndSleepingIsHisRest)
{
    auto bg = makeBackground<gillwick::SleepyZirur>(34);
    bg->setAnimation(gillwick::kZirurOpening);
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurFallingAsleep));
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_start"));
    // For SleepyZirur both falling asleep and being asleep count as idle, unlike BGLayer, where
    // asleep does not. He may therefore react to the fish from either.
    EXPECT_TRUE(bg->isIdleState());
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurAsleep));
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_idle"));
    EXPECT_TRUE(bg->isIdleState());
    step(300);
    EXPECT_EQ(bg->getState(), gillwick::kZirurAsleep);
}

TEST_F(SleepyZirurTest, HeWakesBeforeHeGlaresAndFallsAsleepAgainAfterCalming)
{
    auto bg = makeBackground<gillwick::SleepyZirur>(34);
    open(*bg, gillwick::kZirurAsleep);
    // BGLayer would glare at once here. The sleepy one goes through waking first and then glares
    // by himself when it ends, without a second distance call.
    bg->setZirurByDistance(10, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurWaking);
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_end"));
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurGlaring));
    EXPECT_EQ(eyeAnimations(*bg), allEyes("scale_up"));
    bg->setZirurByDistance(40, 0, false);
    EXPECT_EQ(bg->getState(), gillwick::kZirurCalming);
    // After calming he goes to sleep again, where BGLayer would return to idle.
    ASSERT_TRUE(waitFor(*bg, gillwick::kZirurFallingAsleep));
    EXPECT_TRUE(waitFor(*bg, gillwick::kZirurAsleep));
}

TEST_F(SleepyZirurTest, IdleIsAStateWithoutAnAnimation)
{
    auto bg = makeBackground<gillwick::SleepyZirur>(34);
    open(*bg, gillwick::kZirurAsleep);
    bg->setAnimation(gillwick::kZirurIdle);
    EXPECT_EQ(bg->getState(), gillwick::kZirurIdle);
    EXPECT_FALSE(bg->isIdleState());
    // Setting idle changes the state but starts nothing, so the eyes go on with the sleeping loop
    // they had.
    EXPECT_EQ(eyeAnimations(*bg), allEyes("sleep_idle"));
    bg->setZirurByDistance(10, 0, false); // not at rest: he does not wake
    EXPECT_EQ(bg->getState(), gillwick::kZirurIdle);
}

TEST_F(SleepyZirurTest, HisLastLapAndDeathAreZirurs)
{
    auto bg = makeBackground<gillwick::SleepyZirur>(34);
    open(*bg, gillwick::kZirurAsleep);
    int finishes = 0;
    bg->setFinishedCallback([&] { ++finishes; });
    // Sleep does not hold back the end: 378.75 passes the line and starts the last lap, and the
    // 400 degrees after it finish that lap, with the same turns as for BGLayer.
    turn(*bg, 300, true);
    EXPECT_TRUE(bg->isLastLap());
    turn(*bg, 400, true);
    EXPECT_EQ(bg->getState(), gillwick::kZirurDying);
    EXPECT_TRUE(stepUntil([&] { return finishes == 1; }, 120));
    step(120);
    EXPECT_EQ(finishes, 1);
}

} // namespace
