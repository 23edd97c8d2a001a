/*
 * Runs the drawing machine through its draws and checks what a player and the hub would notice:
 * coins, skins gained, sounds, buttons, callbacks and analytics. openMachine wires the callbacks
 * to append to one log, which lets a test compare the order of calls as a list of strings; draw
 * taps the button and waits until the result is on screen. Payment and skin arrive together at the
 * end of a draw, so some tests look at the record while the machine is still running. The coins
 * live in the shared player record and are set anew for each machine opened.
 */
#include "game/ui/collection/ZovuvuMakerLayer.h"

#include "CollectionTestSupport.h"
#include "engine/scene/Label.h"
#include "game/data/SkinCatalogue.h"
#include "game/services/MenuItemAutoGray.h"
#include "game/ui/collection/IdleZovuvuLayer.h"

using gillwick::ZovuvuMakerLayer;

namespace {

class ZovuvuMakerTest : public collectiontest::CollectionFixture {
protected:
    // As the hub has it: built hidden, its callbacks wired, then opened.
    ZovuvuMakerLayer* openMachine(int coins)
    {
        UserInfo().coins = coins;
        auto machine = ZovuvuMakerLayer::create();
        EXPECT_TRUE(machine);
        machine->setCloseCallback([this] { log.push_back("close"); });
        machine->setPlayCallback([this] { log.push_back("play"); });
        machine->setShareCallback([this] { log.push_back("share"); });
        machine->setUiChangeCallback([this](int mode) { log.push_back("ui" + std::to_string(mode)); });
        machine->setDrawStartCallback([this] { log.push_back("start"); });
        machine->setButtonPressedCallback([this] { ++pressed; });
        machine->hideLayer();
        scene->addChild(machine, 100);
        step();
        machine->showLayer();
        step();
        // The member reference keeps the machine alive for the raw pointer returned here, even
        // after a test removes it from the scene, until the next openMachine replaces it.
        held = machine;
        return machine.get();
    }
    // Presses the draw button and waits for the result.
    bool draw(ZovuvuMakerLayer* machine)
    {
        // isShown is false while a first draw runs and true again with the result. The tap itself
        // must already have cleared it, or the wait would end at once and the checks would see the
        // state before the draw.
        tapNode(machine->getButton(ZovuvuMakerLayer::kDrawTag));
        return waitFor([&] { return machine->isShown(); }, 8);
    }
    // Clearing the words first also takes away the skins a new player starts with, so with false
    // whatever comes out is new, and with true whatever comes out is a duplicate.
    void ownEverySkin(bool owned)
    {
        UserInfo().unlockedSkinWords = {};
        if (owned)
            for (int skin = 0; skin < gillwick::kSkinTableSize; ++skin)
                UserInfo().unlockSkinAt(skin);
    }
    std::vector<std::string> log;
    int pressed = 0;
    engine::RefPtr<ZovuvuMakerLayer> held;
};

TEST_F(ZovuvuMakerTest, ADrawSpendsAHundredCoinsAndTellsNewFromOwned)
{
    struct Case {
        bool owned;
        const char* text;
        gillwick::SoundEffect fanfare;
        float confettiRate;
        int skinsGained;
    };
    for (const Case c : {Case{false, "Skin_New", gillwick::kSoundFanfareNew, 12, 1},
                         Case{true, "Skin_TryAgain", gillwick::kSoundFanfareNormal, 3, 0}}) {
        SCOPED_TRACE(c.text);
        log.clear();
        // The analytics calls below are compared as an exact list, so those of the previous case
        // must be gone.
        host.clear();
        audio.clear();
        ownEverySkin(c.owned);
        const int skinsBefore = UserInfo().getNumberOfUnlockedSkin();
        ZovuvuMakerLayer* machine = openMachine(250);
        EXPECT_EQ(machine->getStage(), ZovuvuMakerLayer::kStageIdle);
        ASSERT_TRUE(draw(machine));
        EXPECT_EQ(UserInfo().coins, 150);
        EXPECT_EQ(machine->getStage(), ZovuvuMakerLayer::kLastStage);
        EXPECT_EQ(plays(gillwick::kSoundDrawStart), 1);
        EXPECT_EQ(plays(gillwick::kSoundDrawZoomIn), 1);
        EXPECT_EQ(plays(gillwick::kSoundDrawBallOpen), 1);
        EXPECT_EQ(plays(c.fanfare), 1);
        // The list is exact: the hub hears of the start and of one mode change, and nothing asks
        // it to close, play or share.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "ui2"}));

        // The drawn item counts from 1 and the skin table from 0, so item 1 is skin 0. The
        // analytics call below carries the item number.
        const int skin = machine->getDrawnItem() - 1;
        ASSERT_NE(gillwick::skinInfo(skin), nullptr);
        EXPECT_LE(skin, gillwick::kLastDrawableSkin) << "hidden skins never come out of the machine";
        EXPECT_FALSE(UserInfo().isLockedSkin(skin));
        EXPECT_EQ(UserInfo().getNumberOfUnlockedSkin(), skinsBefore + c.skinsGained);
        EXPECT_EQ(machine->getResultLabel()->getString(),
                  gillwick::LocalizationManager::getInstance()->getLocalizationString(c.text));
        EXPECT_EQ(machine->getResultLabel()->getNumberOfRunningActions(), c.owned ? 0u : 1u)
            << "a new skin pulses";
        for (auto* system : machine->getConfetti()) {
            EXPECT_TRUE(system->isActive());
            EXPECT_FLOAT_EQ(system->getEmissionRate(), c.confettiRate);
        }
        // The fish shows in its colours, new or not.
        auto* fish =
            dynamic_cast<gillwick::IdleZovuvuLayer*>(machine->getChildByTag(ZovuvuMakerLayer::kFishTag));
        ASSERT_NE(fish, nullptr);
        EXPECT_FALSE(fish->isLockedLook());
        EXPECT_NE(machine->getChildByTag(ZovuvuMakerLayer::kNameTag), nullptr);
        EXPECT_EQ(calls("logEventInEconomy"),
                  (std::vector<std::vector<std::string>>{{"5", std::to_string(skin + 1)}}));
        for (int tag : {ZovuvuMakerLayer::kPlayTag, ZovuvuMakerLayer::kShareTag, ZovuvuMakerLayer::kAgainTag,
                        ZovuvuMakerLayer::kCloseTag})
            EXPECT_TRUE(machine->getButton(tag)->isVisible()) << tag;
        // Without this the old machine would stay in the scene beside the next case's one and
        // could take its taps.
        machine->removeFromParent();
    }
}

TEST_F(ZovuvuMakerTest, AgainIsColouredWithAHundredCoinsLeftAndGreyWithNinetyNine)
{
    // Opened with 200 and 199 coins, the machine leaves 100 and 99 after one draw, the two sides
    // of the price.
    for (int left : {100, 99}) {
        SCOPED_TRACE(left);
        log.clear();
        audio.clear();
        ZovuvuMakerLayer* machine = openMachine(100 + left);
        ASSERT_TRUE(draw(machine));
        EXPECT_EQ(UserInfo().coins, left);
        EXPECT_EQ(machine->getAgainButton()->isGrayed(), left < 100);
        log.clear();
        tapNode(machine->getAgainButton());
        // The grey button still hears the tap: it answers with the not-working sound, and neither
        // the coins nor the buttons change.
        if (left < 100) {
            EXPECT_EQ(plays(gillwick::kSoundButtonNotWork), 1);
            EXPECT_TRUE(log.empty());
            EXPECT_TRUE(machine->getAgainButton()->isVisible());
            EXPECT_EQ(UserInfo().coins, 99);
        } else {
            // Again costs nothing by itself. It clears the fish, brings the draw button back and
            // tells the hub with ui6; the 100 coins stay until the next result.
            EXPECT_EQ(log, std::vector<std::string>{"ui6"});
            EXPECT_TRUE(machine->getButton(ZovuvuMakerLayer::kDrawTag)->isVisible());
            EXPECT_FALSE(machine->getAgainButton()->isVisible());
            EXPECT_EQ(machine->getChildByTag(ZovuvuMakerLayer::kFishTag), nullptr);
            // A second draw from there spends the last hundred, when its skin comes out.
            tapNode(machine->getButton(ZovuvuMakerLayer::kDrawTag));
            EXPECT_EQ(UserInfo().coins, 100);
            // The Again button was hidden by the tap on it above, so its return marks the second
            // result.
            ASSERT_TRUE(waitFor([&] { return machine->getAgainButton()->isVisible(); }, 8));
            EXPECT_EQ(UserInfo().coins, 0);
            EXPECT_TRUE(machine->getAgainButton()->isGrayed());
        }
        machine->removeFromParent();
    }
}

// A store of the record while the machine runs (the phone going to the background) must not hold
// a draw paid for whose skin never came: the process may be killed before the result.
TEST_F(ZovuvuMakerTest, WhileTheMachineRunsTheRecordHoldsNeitherThePaymentNorTheSkin)
{
    ownEverySkin(false);
    const int skinsBefore = UserInfo().getNumberOfUnlockedSkin();
    ZovuvuMakerLayer* machine = openMachine(250);
    tapNode(machine->getButton(ZovuvuMakerLayer::kDrawTag));
    // The ball pops about four seconds after the press.
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        // The first round does not wait, so the checks fall about 0, 1 and 2 seconds after the
        // press, before the ball pops.
        if (second > 0) wait(1);
        ASSERT_FALSE(machine->isShown());
        EXPECT_GT(machine->getStage(), 0) << "the machine runs";
        EXPECT_EQ(UserInfo().coins, 250);
        EXPECT_EQ(UserInfo().getNumberOfUnlockedSkin(), skinsBefore);
    }
    ASSERT_TRUE(waitFor([&] { return machine->isShown(); }, 8));
    EXPECT_EQ(UserInfo().coins, 150);
    EXPECT_EQ(UserInfo().getNumberOfUnlockedSkin(), skinsBefore + 1);
}

TEST_F(ZovuvuMakerTest, PlayChoosesTheDrawnSkinAndLeavesRandomMode)
{
    // Both values start where a press that did nothing would show: random mode on, and a
    // selectedSkin of 0, which no drawn item equals because items count from 1.
    UserInfo().randomSkinMode = true;
    UserInfo().selectedSkin = 0;
    ZovuvuMakerLayer* machine = openMachine(100);
    ASSERT_TRUE(draw(machine));
    // Read after the draw, so that the press which started it does not count.
    const int before = pressed;
    tapNode(machine->getButton(ZovuvuMakerLayer::kPlayTag));
    EXPECT_FALSE(UserInfo().randomSkinMode);
    EXPECT_EQ(UserInfo().selectedSkin, machine->getDrawnItem());
    EXPECT_EQ(log.back(), "play");
    EXPECT_EQ(pressed, before + 1) << "every button after a draw tells the hub";
}

TEST_F(ZovuvuMakerTest, TheBackKeyDoesNothingDuringTheFirstDrawAndClosesAfterTheResult)
{
    ZovuvuMakerLayer* machine = openMachine(100);
    tapNode(machine->getButton(ZovuvuMakerLayer::kDrawTag));
    wait(1);
    int below = 0;
    auto keys = engine::EventListenerKeyboard::create();
    // Counts the key releases that the machine leaves for later listeners. It captures a local of
    // this test, so the listener has to be removed before the test ends.
    keys->onKeyReleased = [&below](engine::KeyCode, engine::Event*) { ++below; };
    director()->getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    backKey();
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 0);
    ASSERT_TRUE(waitFor([&] { return machine->isShown(); }, 8));
    // Only the release that closes the machine is judged; whatever reached the listener during the
    // draw is dropped.
    below = 0;
    backKey();
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 1);
    EXPECT_FALSE(machine->isShown());
    EXPECT_EQ(below, 0) << "the key is the machine's";
    EXPECT_EQ(machine->getChildByTag(ZovuvuMakerLayer::kFishTag), nullptr);
    director()->getEventDispatcher().removeEventListener(keys);
}

TEST_F(ZovuvuMakerTest, WhileNoDrawIsUnderWayTheBackKeyLeavesWithNothingSpent)
{
    enum class From { BeforeAnyDraw, AfterAgain, DuringARepeatDraw };
    struct Case {
        const char* name;
        From from;
        bool leaves;
        int coinsAfter; // once the machine is done
    };
    // Each draw costs 100 of the 250 coins: no draw leaves 250, one leaves 150, and the repeat
    // draw, which the back key does not stop, leaves 50.
    for (const Case c : {Case{"before any draw", From::BeforeAnyDraw, true, 250},
                         Case{"after again", From::AfterAgain, true, 150},
                         Case{"during a repeat draw", From::DuringARepeatDraw, false, 50}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        ZovuvuMakerLayer* machine = openMachine(250);
        if (c.from != From::BeforeAnyDraw) {
            ASSERT_TRUE(draw(machine));
            tapNode(machine->getAgainButton());
        }
        if (c.from == From::DuringARepeatDraw) {
            tapNode(machine->getButton(ZovuvuMakerLayer::kDrawTag));
            wait(1);
            EXPECT_TRUE(machine->isDrawing());
        }
        backKey();
        EXPECT_EQ(std::count(log.begin(), log.end(), "close"), c.leaves ? 1 : 0);
        // Waiting after an exit as well shows that no late draw takes coins once the machine has
        // closed.
        wait(6); // past any draw's ball
        EXPECT_EQ(machine->isShown(), !c.leaves) << "a draw under way ends in its result";
        EXPECT_EQ(UserInfo().coins, c.coinsAfter);
        machine->removeFromParent();
    }
}

TEST_F(ZovuvuMakerTest, ShareReportsTheDrawnSkinAndCallsTheHub)
{
    ZovuvuMakerLayer* machine = openMachine(100);
    ASSERT_TRUE(draw(machine));
    tapNode(machine->getButton(ZovuvuMakerLayer::kShareTag));
    EXPECT_EQ(log.back(), "share");
    EXPECT_EQ(calls("logEventInUIFlow"), (std::vector<std::vector<std::string>>{
                                             {"ShareSkin", std::to_string(machine->getDrawnItem())}}));
}

} // namespace
