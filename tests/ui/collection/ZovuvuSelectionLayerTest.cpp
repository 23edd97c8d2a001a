// The skin selection screen on the game's assets: what opening centres, the button, hint, name and
// credit each kind of item shows, what each button and key does to the player's record, the lifted
// item and its way back into the strip, the sounds, reopening, and the trace of choices.
#include "ui/collection/SelectionTestSupport.h"

#include "game/services/MenuItemAutoGray.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"
#include "game/ui/collection/IdleZovuvuLayer.h"

#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using selectiontest::Finger;
using selectiontest::pressKey;
using gillwick::IdleZovuvuLayer;
using gillwick::ZovuvuSelectionLayer;

// The paths are relative to the asset root, because played() cuts the root off before they are
// compared.
constexpr const char* kButtonSound = "soundsAndroid/button.ogg";
constexpr const char* kNotWorkingSound = "soundsAndroid/button_notwork.ogg";
constexpr const char* kScrollSound = "soundsAndroid/scroll.ogg";

class ZovuvuSelectionTest : public selectiontest::SelectionFixture {
protected:
    bool shown(const engine::Node* node) const { return node && node->isVisible(); }
    std::string text(const engine::Label* label) const { return label ? label->getString() : "<none>"; }
};

TEST_F(ZovuvuSelectionTest, ANewPlayersCountReadsTwoOfSixtyTwoAndIsSetWhenTheScreenIsBuilt)
{
    open();
    EXPECT_EQ(text(screen->getCountLabel()), "02/62"); // skin 0 and the golden fish
    record().unlockSkinAt(5);
    record().unlockSkinAt(40);
    // open() builds the screen only once, so the second opening goes through initScrolls and
    // showLayer but not through initMainLayer, where the count is written.
    screen->destroyScrolls();
    open();
    EXPECT_EQ(text(screen->getCountLabel()), "02/62") << "the count waits for the next build";

    // A new screen counts again: the two skins of a new player and the two unlocked above give 04.
    // It needs no strip for that.
    auto rebuilt = ZovuvuSelectionLayer::create();
    rebuilt->initMainLayer();
    EXPECT_EQ(text(rebuilt->getCountLabel()), "04/62");
}

struct OpeningCase {
    const char* name;
    engine::Size frame;
};

class ZovuvuSelectionOpeningTest : public ZovuvuSelectionTest,
                                   public ::testing::WithParamInterface<OpeningCase> {
protected:
    void SetUp() override
    {
        ZovuvuSelectionTest::SetUp();
        auto* view = director()->getOpenGLView();
        // The frame is set before open() builds the screen, so that the layout and the strip are
        // computed for this shape.
        view->setFrameSize(GetParam().frame);
        // NoBorder fills the frame and crops the design size along one axis, which moves the
        // visible origin. A frame of 1080 by 2340 scales by 2340 / 1136, about 2.06, so about 524
        // of the 640 points of width are visible, starting near x 58.
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
    }
};

TEST_P(ZovuvuSelectionOpeningTest, OpeningCentresTheCurrentChoiceOnEveryScreenShape)
{
    // unlockSkinAt counts from 0, while selectedSkin and the items count from 1, item 0 being the
    // random entry: index 30 is item 31.
    record().unlockSkinAt(30);
    // Random mode wins over the worn skin: with selectedSkin 31 and random on, the strip opens at
    // item 0.
    struct Choice {
        bool random;
        int selectedSkin;
        int item;
    } choices[] = {{true, 1, 0}, {false, 1, 1}, {false, 31, 31}, {false, 62, 62}, {true, 31, 0}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(testing::Message() << "selectedSkin " << c.selectedSkin << (c.random ? " random" : ""));
        record().randomSkinMode = c.random;
        record().selectedSkin = c.selectedSkin;
        open();
        EXPECT_EQ(screen->getSelectedIndex(), c.item);
        EXPECT_EQ(screen->getLiftedItem(), c.item);
        ASSERT_NE(screen->getLiftedNode(), nullptr);
        EXPECT_EQ(screen->getLiftedNode()->getItemIndex(), c.item);
        EXPECT_EQ(screen->getLiftedNode()->getPosition(), screenCentre());
        EXPECT_NEAR(screen->getContent()->getPositionX(), screen->stripXForItem(c.item), 0.01f);
        // The next round opens the same screen, so the strip is emptied here and filled again from
        // the changed record.
        screen->destroyScrolls();
        screen->hideLayer();
    }
}

TEST_P(ZovuvuSelectionOpeningTest, TheFirstAndTheLastItemCanBeDraggedToTheCentre)
{
    open();
    Finger finger(1);
    // Far past the last item, then let go: the strip rests with the golden fish in the middle.
    finger.down(screenCentre());
    // 120 moves of 100 points make 12000, more than the whole way of 62 spacings of 157, which is
    // 9734, so the strip is pulled past its end from wherever it opened.
    for (int i = 1; i <= 120; ++i)
        finger.moveTo(screenCentre() - engine::Vec2(100.f * i, 0));
    finger.up();
    step(40);
    EXPECT_EQ(screen->getSelectedIndex(), 62);
    EXPECT_NEAR(screen->getContent()->getPositionX(), screen->stripXForItem(62), 0.01f);

    finger.down(screenCentre());
    for (int i = 1; i <= 120; ++i)
        finger.moveTo(screenCentre() + engine::Vec2(100.f * i, 0));
    finger.up();
    step(40);
    EXPECT_EQ(screen->getSelectedIndex(), 0);
    EXPECT_NEAR(screen->getContent()->getPositionX(), screen->stripXForItem(0), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ZovuvuSelectionOpeningTest,
                         ::testing::Values(OpeningCase{"Design", {640, 1136}},
                                           OpeningCase{"TallPhone", {1080, 2340}},
                                           OpeningCase{"Tablet", {1536, 2048}}),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) {
                             // googletest builds the test names from this and takes letters,
                             // digits and underscores, so each case name is a single word.
                             return std::string(info.param.name);
                         });

TEST_F(ZovuvuSelectionTest, EachKindOfItemShowsItsButtonHintNameAndLook)
{
    record().unlockSkinAt(55); // a hidden skin already earned
    open();
    // An owned skin or the random entry shows the select button and keeps its colours. A locked
    // one shows the locked button and is darkened: grey if the machine can draw it, black and with
    // a hint if it is hidden.
    struct Case {
        int item;
        bool select, locked, hint, share;
        const char* name;
        engine::Color3B tint;
    } cases[] = {
        {0, true, false, false, false, "Random Fish", {255, 255, 255}},
        {1, true, false, false, true, "Zovuvu", {255, 255, 255}},
        {5, false, true, false, true, "Neon Snapback", {100, 100, 100}}, // a drawable skin not yet drawn
        {54, false, true, true, true, "Retro Kid", {0, 0, 0}},           // a hidden skin not yet earned
        {56, true, false, false, true, "Rock 'n' Roll King", {255, 255, 255}},
        {62, true, false, false, true, "Golden Fish", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        centre(c.item);
        // If the strip stopped elsewhere, the checks below would describe another item, so the
        // test ends here.
        ASSERT_EQ(screen->getShownItem(), c.item);
        EXPECT_EQ(shown(screen->getMainButton()), c.select);
        EXPECT_EQ(shown(screen->getLockedButton()), c.locked);
        EXPECT_EQ(shown(screen->getHiddenHint()), c.hint);
        EXPECT_EQ(shown(screen->getShareButton()), c.share);
        EXPECT_EQ(text(screen->getNameLabel()), c.name);
        ASSERT_NE(screen->getLiftedNode(), nullptr);
        EXPECT_EQ(screen->getLiftedNode()->getSkeleton()->getColor(), c.tint);
    }
    // Item 62 is still centred, so the locked button and the hint are hidden now; they exist all
    // the same and keep their tag and text.
    ASSERT_NE(screen->getLockedButton(), nullptr);
    EXPECT_TRUE(screen->getLockedButton()->isGrayed());
    EXPECT_EQ(screen->getMainButton()->getTag(), ZovuvuSelectionLayer::kSelectTag);
    EXPECT_EQ(screen->getLockedButton()->getTag(), ZovuvuSelectionLayer::kLockedTag);
    EXPECT_EQ(text(screen->getHiddenHint()), "Unlocked by a secret");
}

TEST_F(ZovuvuSelectionTest, TheLockedButtonOnlyPlaysTheNotWorkingSound)
{
    open();
    for (int item : {54, 5}) {
        SCOPED_TRACE(item);
        centre(item);
        // Cleared after the move, so that only what the tap and the key cause is counted: one
        // sound each and no call to the host.
        audio.clear();
        host.clear();
        tapButton(screen->getLockedButton());
        pressKey(engine::KeyCode::Enter); // the key presses the button the item shows
        EXPECT_EQ(played(), std::vector<std::string>({kNotWorkingSound, kNotWorkingSound}));
        EXPECT_TRUE(host.calls().empty());
        EXPECT_TRUE(closes.empty());
        EXPECT_TRUE(screen->isListening());
        EXPECT_EQ(record().selectedSkin, 1);
        EXPECT_FALSE(record().randomSkinMode);
    }
}

TEST_F(ZovuvuSelectionTest, ChoosingTheRandomEntryKeepsTheSkinAndSwitchesRandomModeOn)
{
    record().selectedSkin = 1;
    open();
    centre(0);
    audio.clear();
    tapButton(screen->getMainButton());
    EXPECT_TRUE(record().randomSkinMode);
    EXPECT_EQ(record().selectedSkin, 1);
    EXPECT_EQ(closes, std::vector<int>({ZovuvuSelectionLayer::kClosedChosenTag}));
    // The random entry is logged as -1, not as its item number 0.
    EXPECT_EQ(analytics("logEventInUIFlow", "SelectSkin"), std::vector<std::string>({"-1"}));
    EXPECT_EQ(playedCount(kButtonSound), 1);
    EXPECT_FALSE(screen->isListening()) << "a chosen screen takes no more touches";
}

TEST_F(ZovuvuSelectionTest, ChoosingAnOwnedSkinWearsItAndEndsRandomMode)
{
    record().unlockSkinAt(20);
    record().randomSkinMode = true;
    open();
    EXPECT_EQ(screen->getShownItem(), 0);
    centre(21);
    tapButton(screen->getMainButton());
    EXPECT_EQ(record().selectedSkin, 21);
    EXPECT_FALSE(record().randomSkinMode);
    EXPECT_EQ(closes, std::vector<int>({ZovuvuSelectionLayer::kClosedChosenTag}));
    EXPECT_EQ(screen->getTag(), ZovuvuSelectionLayer::kClosedChosenTag);
    EXPECT_EQ(analytics("logEventInUIFlow", "SelectSkin"), std::vector<std::string>({"21"}));
}

TEST_F(ZovuvuSelectionTest, APressThatEndsOnceALockedSkinIsCentredChoosesNothing)
{
    open(); // skin 0, owned
    Finger finger(3);
    // The finger goes down on the select button while an owned skin is centred, then the key moves
    // the strip beneath it. The press has to be judged by the item centred when the finger lifts,
    // or the player would end up wearing a locked skin.
    finger.down(ZovuvuSelectionLayer::worldCentreOf(screen->getMainButton()));
    pressKey(engine::KeyCode::Right); // skin 1, locked
    settle();
    ASSERT_FALSE(shown(screen->getMainButton()));
    audio.clear();
    finger.up();
    EXPECT_EQ(played(), std::vector<std::string>({kNotWorkingSound}));
    EXPECT_EQ(record().selectedSkin, 1);
    EXPECT_TRUE(closes.empty());
}

TEST_F(ZovuvuSelectionTest, TheCloseButtonAndTheBackKeyCloseWithoutAChoice)
{
    open();
    audio.clear();
    tapButton(screen->getCloseButton());
    EXPECT_EQ(closes, std::vector<int>({ZovuvuSelectionLayer::kClosedPlainTag}));
    EXPECT_EQ(played(), std::vector<std::string>({kButtonSound}));
    EXPECT_FALSE(screen->isListening());
    // What the hub does on a plain close.
    screen->destroyScrolls();
    screen->hideLayer();
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(closes.size(), 1u) << "a closed screen does not hear the back key";

    open();
    pressKey(engine::KeyCode::Back);
    // Two plain closes, one by the button and one by the key, and none for the back key pressed in
    // between; kClosedPlainTag is 0, as the two expectations on the first close show together.
    EXPECT_EQ(closes, std::vector<int>({0, 0}));
    EXPECT_EQ(record().selectedSkin, 1);
    EXPECT_FALSE(record().randomSkinMode);
}

TEST_F(ZovuvuSelectionTest, TheBackKeyIsConsumedWhileTheScreenIsShown)
{
    int heardBelow = 0;
    // At z order 0 this layer lies below the screen, which open() adds at 100, so its listener
    // hears just those releases that the screen lets through.
    auto below = engine::Layer::create();
    scene->addChild(below, 0);
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { ++heardBelow; };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, below.get());
    open();
    // Back comes last because it closes the screen, which would then no longer hear the arrows.
    for (auto key : {engine::KeyCode::Right, engine::KeyCode::Left, engine::KeyCode::Back})
        pressKey(key);
    EXPECT_EQ(heardBelow, 0);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(ZovuvuSelectionTest, OnlyTheThreeCreditedTracksShowTheirCredit)
{
    open();
    struct Credited {
        int item;
        const char* track;
    } credited[] = {
        {49, "BGM: Middle Age Dance"}, {46, "BGM: Banjo in the Wind"}, {52, "BGM: Question Mark"}};
    // The random entry, then skins whose music is "clock", "80s" and "clockwisemarch"; each comes
    // after a credited one, so a credit left standing shows.
    const int uncredited[] = {0, 1, 29, 12};
    for (std::size_t i = 0; i < std::size(credited); ++i) {
        const Credited& c = credited[i];
        SCOPED_TRACE(c.item);
        centre(c.item);
        EXPECT_TRUE(shown(screen->getTrackLabel()));
        EXPECT_TRUE(shown(screen->getWriterLabel()));
        EXPECT_EQ(text(screen->getTrackLabel()), c.track);
        EXPECT_EQ(text(screen->getWriterLabel()), "Composed by the Gillwick developers");
        // The credited item is centred again before each of these, so all twelve pairs start from
        // a visible credit.
        for (int item : uncredited) {
            SCOPED_TRACE(item);
            centre(c.item);
            centre(item);
            EXPECT_FALSE(shown(screen->getTrackLabel()));
            EXPECT_FALSE(shown(screen->getWriterLabel()));
        }
    }
}

TEST_F(ZovuvuSelectionTest, TheCentredItemIsLiftedOverItsShadowAndTheLastOneGoesBack)
{
    open();
    centre(3);
    IdleZovuvuLayer* lifted = screen->getLiftedNode();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->getParent(), screen);
    EXPECT_EQ(lifted->getTag(), ZovuvuSelectionLayer::kLiftedTag);
    EXPECT_EQ(lifted->getLocalZOrder(), ZovuvuSelectionLayer::kLiftedZ);
    EXPECT_FLOAT_EQ(lifted->getSkeleton()->getScale(), IdleZovuvuLayer::kSelectedScale);
    // There are 63 items, 0 to 62. The lifted one has left the strip to be a child of the screen,
    // so 62 remain and tag 3 finds nothing there.
    EXPECT_EQ(screen->getContent()->getChildrenCount(), 62u);
    EXPECT_EQ(screen->getContent()->getChildByTag(3), nullptr);

    // A new player's screen opens on item 1, so that is the one centre(3) sent back; in the strip
    // its tag and z order are its item number.
    auto* back = dynamic_cast<IdleZovuvuLayer*>(screen->getContent()->getChildByTag(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(back->getSkeleton()->getScale(), IdleZovuvuLayer::kUnselectedScale);
    // Items stand 157 apart with item 0 at x 80, so item 1 returns to x 237 at half the visible
    // height, both shifted by the visible origin.
    const engine::Vec2 expected =
        engine::Vec2(1 * 157 + 80, director()->getVisibleSize().height / 2) + director()->getVisibleOrigin();
    EXPECT_EQ(back->getPosition(), expected);

    ASSERT_NE(screen->getShadow(), nullptr);
    EXPECT_LT(screen->getShadow()->getLocalZOrder(), lifted->getLocalZOrder());
    EXPECT_GT(screen->getShadow()->getNumberOfRunningActions(), 0u) << "the shadow pulses";
}

TEST_F(ZovuvuSelectionTest, EveryNewItemUnderAFingerPlaysTheScrollSoundButTheFirstSelectionDoesNot)
{
    // This screen is never shown: initScrolls alone makes the first selection, which must be
    // silent. It is removed again so that it takes no part in the drag below.
    auto made = ZovuvuSelectionLayer::create();
    made->initMainLayer();
    scene->addChild(made);
    made->initScrolls();
    EXPECT_EQ(playedCount(kScrollSound), 0);
    made->removeFromParent();

    open(); // from the random entry to skin 0: one new item
    audio.clear();
    Finger finger(1);
    finger.down(screenCentre());
    // Four items to the left, 15 points at a time.
    for (int i = 1; i * 15 <= 4 * 157; ++i)
        finger.moveTo(screenCentre() - engine::Vec2(15.f * i, 0));
    EXPECT_EQ(screen->getSelectedIndex(), 5);
    EXPECT_EQ(playedCount(kScrollSound), 4);
    finger.cancel();
}

TEST_F(ZovuvuSelectionTest, ArrowKeysStepTheStripAndEnterChooses)
{
    // Index 1 is item 2, the one Enter chooses at the end; left locked, it could not be chosen.
    record().unlockSkinAt(1);
    open();
    pressKey(engine::KeyCode::Right);
    settle();
    EXPECT_EQ(screen->getShownItem(), 2);
    pressKey(engine::KeyCode::Left);
    pressKey(engine::KeyCode::Left);
    settle();
    EXPECT_EQ(screen->getShownItem(), 0);
    pressKey(engine::KeyCode::Left);
    settle();
    EXPECT_EQ(screen->getShownItem(), 0) << "the strip ends at the random entry";
    pressKey(engine::KeyCode::Right);
    pressKey(engine::KeyCode::Right);
    settle();
    pressKey(engine::KeyCode::Enter);
    EXPECT_EQ(record().selectedSkin, 2);
    EXPECT_EQ(closes, std::vector<int>({ZovuvuSelectionLayer::kClosedChosenTag}));
}

TEST_F(ZovuvuSelectionTest, APlainCloseEmptiesTheStripAndTheNextOpeningFillsItAgain)
{
    open();
    // After hideThis comes the owner's part of a plain close. Together they leave the strip empty,
    // the random entry included, the layer hidden and paused, and -1 as the index for no
    // selection.
    screen->hideThis();
    screen->destroyScrolls();
    screen->hideLayer();
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(screen->getContent()->getChildrenCount(), 0u);
    EXPECT_EQ(screen->getLiftedNode(), nullptr);
    EXPECT_EQ(screen->getSelectedIndex(), -1);

    // A choice other than that of the first opening shows that the strip is placed from the record
    // again and not where it last stood.
    record().selectedSkin = 62;
    open();
    EXPECT_TRUE(screen->isShown());
    EXPECT_FALSE(screen->isPaused());
    EXPECT_EQ(screen->getContent()->getChildrenCount(), 62u);
    EXPECT_EQ(screen->getLiftedItem(), 62);
    EXPECT_TRUE(screen->isListening());
}

TEST_F(ZovuvuSelectionTest, TheGoldenFishTwinklesOnlyWhileItIsLifted)
{
    open();
    centre(62);
    // The pointer stays good across the next move because the item is put back into the strip, not
    // rebuilt, as the last check confirms.
    IdleZovuvuLayer* gold = screen->getLiftedNode();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(gold->getParticle(), nullptr);
    EXPECT_TRUE(gold->getParticle()->isActive());
    EXPECT_EQ(gold->getParticle()->getPosition(), engine::Vec2()) << "at the fish";
    centre(61);
    EXPECT_FALSE(gold->getParticle()->isActive());
    EXPECT_EQ(gold->getParent(), screen->getContent());
}

TEST_F(ZovuvuSelectionTest, TheShareButtonCallsTheOwner)
{
    open();
    tapButton(screen->getShareButton());
    EXPECT_EQ(shares, 1);
    centre(0);
    tapButton(screen->getShareButton()); // hidden for the random entry, the strip hears the touch
    EXPECT_EQ(shares, 1);
}

TEST_F(ZovuvuSelectionTest, TheTraceTellsEachCentredItemAndTheChoice)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("gillwick-selection-trace-" + std::to_string(::getpid()) + ".jsonl");
    // Opened before the screen is, so that the selections made by the opening itself are in the
    // trace.
    ASSERT_TRUE(engine::Trace::open(path.string()));
    open();
    centre(2);
    centre(1);
    tapButton(screen->getMainButton());
    engine::Trace::close();
    std::ifstream in(path);
    std::string line, all;
    // Other events are dropped, and so is whatever stands before "event" on a line, so the
    // comparison rests on the event and the fields after it.
    while (std::getline(in, line))
        if (line.find("\"select\"") != std::string::npos || line.find("\"skin\"") != std::string::npos)
            all += line.substr(line.find("\"event\"")) + "\n";
    std::filesystem::remove(path);
    // Opening first selects the random entry and then moves to the worn skin, hence items 0 and 1
    // before the two centre calls. The skin event counts from 0: item 1 is skin 0.
    EXPECT_EQ(all, "\"event\":\"select\",\"item\":0,\"locked\":false}\n"
                   "\"event\":\"select\",\"item\":1,\"locked\":false}\n"
                   "\"event\":\"select\",\"item\":2,\"locked\":true}\n"
                   "\"event\":\"select\",\"item\":1,\"locked\":false}\n"
                   "\"event\":\"skin\",\"skin\":0,\"random\":false}\n");
}

} // namespace
