// The result panel: the offer it takes from the record at the end of a run, what it shows while an
// offer cannot be taken yet (the gift's countdown, the coins a draw still needs), its follow-ups
// after an action (the first gift turning into a draw), the side icons' touches and the intro.
#include "ui/hub/ResultScreenTestSupport.h"

#include "game/services/GraySprite.h"
#include "game/services/MenuItemImageButton.h"
#include "game/play/DiscScale.h"
#include "game/ui/hub/ResultMainLayer.h"

#include "engine/core/Trace.h"
#include "engine/scene/Label.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace gillwick;

// The panel's height when it has no side offers; the fixture adds 20 to it whenever hasSidePanel()
// is true.
constexpr float kBaseY = 568;
// Handed to initMainLayer as the height of the row of result buttons. Later tests measure texts
// against it, so the side texts must stay above 96 + 52 = 148 and the social notice above 96 - 18
// = 78.
constexpr float kButtonRowY = 96;

// Drives a real panel through the record in UserInfo() and the faked host. A test sets the record
// first, then makes and shows a panel, taps it and calls comeBack(), because the panel reads the
// record when it chooses, is laid out or is refreshed.
class ResultMainLayerTest : public resulttest::ResultScreenFixture {
protected:
    // A panel owned by the test as the hub owns one: every action records its slot, the gift and
    // the draw act on the record as their screens do, and a refresh follows each as the hub's.
    ResultMainLayer* makePanel()
    {
        // The local reference ends with this method, so from then on the scene's child list keeps
        // the panel alive. After removeFromParent() the raw `panel` must not be used until
        // makePanel() has run again, unless the test holds its own reference.
        auto created = ResultMainLayer::create();
        EXPECT_TRUE(created);
        panel = created.get();
        scene->addChild(created, 1);
        // Every slot first gets a plain recorder. The gift and draw actions below replace theirs,
        // so the loop has to come first or it would overwrite them.
        for (int slot = 0; slot < kResultActionSlots; ++slot)
            panel->setAction(slot, [this, slot] { taken.push_back(slot); });
        // Acts on the record only. The panel shows nothing of it until updateMainLayer runs, which
        // is what comeBack() is for.
        panel->setAction(kSlotGift, [this] {
            taken.push_back(kSlotGift);
            UserInfo().coins += 100;
            UserInfo().firstTimeUser = false;
            // Zero seconds ago: the six-hour wait starts anew, and a refresh straight afterwards
            // counts down from "6h 0m".
            giftTaken(0);
        });
        // Takes the price of 100 without looking at the balance, so a test should tap for a draw
        // only while the panel offers the button.
        panel->setAction(kSlotDraw, [this] {
            taken.push_back(kSlotDraw);
            UserInfo().coins -= 100;
        });
        // Called when a follow-up changes the panel's layout, not for the first layout. Tests can
        // therefore expect worldResets to be exactly 1 after one change of type.
        panel->setWorldResetCallback([this] {
            ++worldResets;
            panel->setBaseY(kBaseY + (panel->hasSidePanel() ? 20 : 0));
        });
        panel->setBaseY(kBaseY);
        return panel;
    }
    // The panel for `type`, laid out and shown, its intro played out.
    ResultMainLayer* showPanel(int type)
    {
        // The type is set before showChosen(), which asks hasSidePanel() for the base height and
        // lays the panel out for that type.
        makePanel();
        panel->setResultType(type);
        return showChosen();
    }
    // Shows a panel whose type is already set, either by setResultType or by the rules in
    // setMainResultType. The order is base height, layout, visibility, intro: the intro pops in
    // nodes that initMainLayer has built and left hidden.
    ResultMainLayer* showChosen()
    {
        // The reset callback does not run for the first layout, so the 20 extra units for side
        // offers are added by hand here.
        if (panel->hasSidePanel()) panel->setBaseY(kBaseY + 20);
        panel->initMainLayer(kButtonRowY);
        panel->setLayerVisible(true);
        panel->startIntroAction();
        // Longer than the intro needs: even with side offers the centre, which comes last, is in
        // view by 0.9 seconds.
        wait(1.5f);
        return panel;
    }
    // The hub's refresh when the result screen comes back from the action's screen.
    void comeBack()
    {
        // The wait lets a follow-up that swaps the offer finish popping in before anything is
        // checked or tapped.
        panel->updateMainLayer(true);
        wait(1.5f);
    }
    // A node counts as shown only if it and all its ancestors are visible, since hiding the layer
    // or the body leaves the flags of their children alone. Null gives false: the loop is skipped
    // and the final comparison fails.
    static bool shown(engine::Node* node)
    {
        for (engine::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr;
    }
    static std::string textOf(engine::Label* label) { return label ? label->getString() : "<none>"; }
    // Asks three things at once: the button is in view, its tag is the expected offer, and the
    // centre is in its button state. shown() comes first because it also rejects a null button
    // before getTag() is called.
    bool buttonShows(int kind) const
    {
        MenuItemImageButton* button = panel->getMainButton();
        return shown(button) && button->getTag() == kind && panel->getCenterState() == kStateButton;
    }

    // Not owned; see makePanel().
    ResultMainLayer* panel = nullptr;
    // Slots in the order their actions ran, so comparing the whole list catches extra and repeated
    // calls as well as missing ones.
    std::vector<int> taken;
    int worldResets = 0;
};

// The choice at the end of the run --------------------------------------------------------------------

TEST_F(ResultMainLayerTest, AReadyGiftWinsAtEveryStepAndRotationAndTheRotationStays)
{
    // The coins and the video below make the competing offers possible too, so the gift has to win
    // against them and not merely be the last one left.
    for (int step : {0, 3, 7, 8}) {
        for (int rotation = 0; rotation < kOfferRotationCount; ++rotation) {
            SCOPED_TRACE("step " + std::to_string(step) + ", rotation " + std::to_string(rotation));
            // A fresh record for each pass, filled in afterwards; otherwise the choice made in one
            // pass would leak into the next.
            UserInfo().init();
            UserInfo().firstUserOfferStep = step;
            UserInfo().offerRotation = rotation;
            UserInfo().coins = 500;
            offerVideo(true);
            // 21600 seconds is the full six-hour wait, so the gift has just become ready.
            giftTaken(21600);
            makePanel()->setMainResultType();
            EXPECT_EQ(resultTypeName(panel->getResultType()), std::string("Gift1"));
            EXPECT_EQ(UserInfo().offerRotation, rotation);
            EXPECT_EQ(UserInfo().firstUserOfferStep, step);
            EXPECT_FALSE(panel->hasSidePanel());
            // Each pass adds a new panel to the same scene, so the old one has to go first.
            panel->removeFromParent();
        }
    }
}

TEST_F(ResultMainLayerTest, TheChoiceIsRememberedCountedAndReported)
{
    // An experienced player with a video on offer: schedule 5 always offers Video1.
    UserInfo().firstUserOfferStep = 8;
    // Also the wrap-around case: after schedule 5 the rotation goes back to 0, as checked below.
    UserInfo().offerRotation = 5;
    UserInfo().resultsSinceVideo = 3;
    // Taken a minute ago, so the gift is not ready and cannot win over the schedule.
    giftTaken(60);
    offerVideo(true);
    makePanel()->setMainResultType();
    EXPECT_EQ(panel->getResultType(), kResultVideo1);
    EXPECT_EQ(UserInfo().lastResultType, kResultVideo1);
    EXPECT_EQ(UserInfo().offerRotation, 0);
    EXPECT_EQ(UserInfo().resultsSinceVideo, 3) << "a video offer is not a result without one";
    EXPECT_EQ(hostCalls("logEventInUIFlowResult"), 1);
    EXPECT_EQ(host.calls().back().args, (std::vector<std::string>{"GameResult", "4"}));

    // No video: schedule 0 can only offer the draw, Share or the artwork page.
    offerVideo(false);
    // The record is kept on purpose: the second choice starts from the rotation 0 and the count 3
    // that the first one left, which is why they end at 1 and 4.
    panel->removeFromParent();
    makePanel()->setMainResultType();
    EXPECT_FALSE(isVideoOffer(panel->getResultType()));
    EXPECT_EQ(UserInfo().resultsSinceVideo, 4);
    EXPECT_EQ(UserInfo().offerRotation, 1);
}

TEST_F(ResultMainLayerTest, AForcedOfferReplacesTheRulesUntilItIsLifted)
{
    // The forced type is static, so it applies to panels made later as well and lasts until it is
    // lifted, as happens further down.
    ResultMainLayer::setForcedResultType(kResultVideo2);
    giftTaken(21600); // the rules would offer the gift
    makePanel()->setMainResultType();
    EXPECT_EQ(panel->getResultType(), kResultVideo2);
    EXPECT_TRUE(panel->hasSidePanel());
    EXPECT_EQ(UserInfo().lastResultType, kResultVideo2);
    EXPECT_EQ(UserInfo().firstUserOfferStep, 0) << "the sequence is not moved by a forced offer";

    // An unknown number is not stored: it reads back as -1, which means nothing is forced.
    ResultMainLayer::setForcedResultType(7); // not a result type: the rules again
    EXPECT_EQ(ResultMainLayer::getForcedResultType(), -1);
    panel->removeFromParent();
    // The gift was ready all along, so with the force lifted the same record now leads to Gift1.
    makePanel()->setMainResultType();
    EXPECT_EQ(panel->getResultType(), kResultGift1);
}

TEST_F(ResultMainLayerTest, ANewPlayerWithCoinsIsOfferedDrawTwoAndItsSidePanel)
{
    // 150 coins cover the price of 100, and a gift taken ten minutes ago is not ready, which
    // leaves the draw as the offer.
    UserInfo().coins = 150;
    giftTaken(600);
    makePanel()->setMainResultType();
    EXPECT_EQ(panel->getResultType(), kResultDraw2);
    EXPECT_TRUE(panel->hasSidePanel());
    EXPECT_EQ(UserInfo().firstUserOfferStep, 0) << "the sequence waits";
}

// What an offer shows while it cannot be taken -------------------------------------------------------

TEST_F(ResultMainLayerTest, TheGiftCountsDownUntilItIsReady)
{
    struct Case {
        // Seconds since the last gift; a negative value means giftTaken is not called and the
        // fresh record stays as it is.
        double takenAgo;
        const char* detail; // the countdown, or null for the button
    };
    // What remains is 21600 less takenAgo, with odd seconds dropped: 11600 seconds left are 3 h 13
    // min 20 s, shown as "3h 13m", and after 60 seconds the 21540 left give "5h 59m". With 50
    // seconds left the button is already there.
    const Case cases[] = {
        {21600 - 300, "0h 5m"}, {21600 - 11600, "3h 13m"},
        {60, "5h 59m"},         {21600 - 50, nullptr}, // the last minute counts as ready
        {21600, nullptr},       {-1, nullptr},         // never taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takenAgo);
        UserInfo().init();
        if (c.takenAgo >= 0) giftTaken(c.takenAgo);
        showPanel(kResultGift1);
        if (c.detail) {
            EXPECT_EQ(panel->getCenterState(), kStateInfo);
            EXPECT_EQ(textOf(panel->getCenterTitle()), "Next gift in");
            EXPECT_EQ(textOf(panel->getCenterDetail()), c.detail);
            EXPECT_TRUE(shown(panel->getCenterDetail()));
            EXPECT_FALSE(shown(panel->getMainButton()));
        } else {
            EXPECT_TRUE(buttonShows(kOfferGift));
            EXPECT_FALSE(shown(panel->getCenterDetail()));
        }
        panel->removeFromParent();
    }
}

TEST_F(ResultMainLayerTest, ADrawShowsTheCoinsItStillNeeds)
{
    struct Case {
        int coins;
        const char* detail;
    };
    // The detail is 100 less the coins held, so 60 gives 40. The pair 99 and 100 pins the edge:
    // exactly the price is enough for the button.
    const Case cases[] = {{60, "40 more coins needed"},
                          {0, "100 more coins needed"},
                          {99, "1 more coins needed"},
                          {100, nullptr},
                          {250, nullptr}};
    for (int type : {kResultDraw1, kResultDraw2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(resultTypeName(type)) + " with " + std::to_string(c.coins));
            UserInfo().coins = c.coins;
            showPanel(type);
            if (c.detail) {
                EXPECT_EQ(panel->getCenterState(), kStateInfo);
                EXPECT_EQ(textOf(panel->getCenterTitle()), "Fish Draw");
                EXPECT_EQ(textOf(panel->getCenterDetail()), c.detail);
                EXPECT_FALSE(shown(panel->getMainButton()));
            } else {
                EXPECT_TRUE(buttonShows(kOfferDraw));
            }
            panel->removeFromParent();
        }
    }
}

TEST_F(ResultMainLayerTest, TheSidesAreColouredOnlyWhenTheirOfferCanBeTaken)
{
    // Draw2: the gift on the left (taken an hour ago), the video on the right.
    UserInfo().coins = 120;
    // An hour of the six has passed, so 18000 seconds remain and the left side must say "5h 0m".
    giftTaken(3600);
    offerVideo(true);
    showPanel(kResultDraw2);
    GraySprite* left = panel->getLeftIcon();
    GraySprite* right = panel->getRightIcon();
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(shown(left) && shown(right));
    EXPECT_TRUE(left->isGrayed());
    EXPECT_EQ(panel->getLeftState(), kStateInfo);
    EXPECT_EQ(textOf(panel->getLeftLabel()), "Next gift in");
    EXPECT_EQ(textOf(panel->getLeftDetail()), "5h 0m");
    EXPECT_FALSE(right->isGrayed());
    EXPECT_EQ(panel->getRightState(), kStateLabel);
    EXPECT_EQ(textOf(panel->getRightLabel()), "Free Coins");
    EXPECT_EQ(right->getChildrenCount(), 1u) << "the coloured video carries its bonus tooltip";
    // Each side's texts keep to one line in their column, above the row of result buttons.
    for (engine::Label* text : {panel->getLeftLabel(), panel->getLeftDetail(), panel->getRightLabel()}) {
        SCOPED_TRACE(textOf(text));
        EXPECT_EQ(text->getStringNumLines(), 1);
        // The column is 0.4 of a width of 640, that is 256 units. Content size ignores the label's
        // own scale, so the two are multiplied; the small margin absorbs float rounding.
        EXPECT_LE(text->getContentSize().width * text->getScale(), 0.4f * 640 + 1e-3);
    }
    // The lower edge is compared, not the position, so no part of the text may reach down into the
    // button row.
    EXPECT_GT(panel->getLeftDetail()->getBoundingBox().minY(), kButtonRowY + 52);
    EXPECT_LT(left->getPositionX(), panel->getMainButton()->getPositionX());
    EXPECT_GT(right->getPositionX(), panel->getMainButton()->getPositionX());

    // Without a video the right side is grey and has no tooltip.
    offerVideo(false);
    panel->removeFromParent();
    // In Gift2 the draw takes the left side and the video the right, so this panel shows a
    // coloured left icon and a grey right one from the same 120 coins.
    showPanel(kResultGift2);
    ASSERT_TRUE(panel->getRightIcon());
    EXPECT_TRUE(panel->getRightIcon()->isGrayed());
    EXPECT_EQ(panel->getRightIcon()->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getLeftIcon()->getTag(), kOfferDraw);
    EXPECT_FALSE(panel->getLeftIcon()->isGrayed()) << "120 coins pay for a draw";
}

TEST_F(ResultMainLayerTest, SideTextsKeepToTheirColumnAtEveryLayoutScale)
{
    // Tall screens scale the panel up (above 1), wide ones down: the texts as drawn keep to their
    // column, and a text that fits is drawn at the panel's scale (the layout scale, held down where
    // the disc it lies on would outgrow the visible width).
    const float room = 0.4f * director()->getVisibleSize().width;
    for (float scale : {0.75f, 1.0f, 1.25f, 1.5f}) {
        for (int type : {kResultGift2, kResultDraw2, kResultVideo2}) {
            SCOPED_TRACE(std::string(resultTypeName(type)) + " at layout scale " + std::to_string(scale));
            UserInfo().init();
            UserInfo().layoutScale = scale;
            giftTaken(3600);
            showPanel(type);
            // No coins and a gift taken an hour ago: each side but a video one explains itself.
            std::vector<engine::Label*> texts = {panel->getLeftLabel(), panel->getLeftDetail(),
                                                 panel->getRightLabel()};
            // Video2 has the gift on its right, with a countdown as a second line. In the other
            // two types the right side is the video, which has only its label.
            if (type == kResultVideo2) texts.push_back(panel->getRightDetail());
            for (engine::Label* text : texts) {
                SCOPED_TRACE(textOf(text));
                ASSERT_TRUE(shown(text));
                const float drawn = text->getContentSize().width * text->getScale();
                EXPECT_LE(drawn, room + 1e-3f);
                // Exact equality is meant: a text that fits takes the panel's scale unchanged. One
                // that is too wide must fill the column to within 0.01, so shrinking a text more
                // than needed fails as well.
                EXPECT_TRUE(text->getScale() == gillwick::discLayoutScale() || std::abs(drawn - room) < 1e-2f)
                    << "drawn " << drawn << " at " << text->getScale();
            }
            panel->removeFromParent();
        }
    }
}

TEST_F(ResultMainLayerTest, AVideoOfferCarriesItsRewardOnTheButton)
{
    offerVideo(true);
    showPanel(kResultVideo1);
    ASSERT_TRUE(buttonShows(kOfferVideo));
    // The tooltip is looked up by its tag among the button's children. The cast gives null both
    // for a missing child and for one of another type, and the assertion below catches either.
    auto* tooltip = dynamic_cast<BonusTooltipLayer*>(panel->getMainButton()->getChildByTag(7100));
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(textOf(tooltip->getAmountLabel()), "+25");
    const engine::Size size = panel->getMainButton()->getContentSize();
    // As a child of the button the tooltip is placed in the button's own coordinates, so this is
    // its upper right corner.
    EXPECT_EQ(tooltip->getPosition(), engine::Vec2(size.width, size.height));
}

// Follow-ups -----------------------------------------------------------------------------------------

TEST_F(ResultMainLayerTest, TheFirstGiftEverTurnsThePanelIntoADraw)
{
    // The very first result of a new player: the gift is ready.
    UserInfo().firstTimeUser = true;
    UserInfo().playCount = 1;
    // Too few for a draw by themselves; only with the gift's 100 do they make 112 and let the
    // follow-up show its button.
    UserInfo().coins = 12;
    makePanel()->setMainResultType();
    ASSERT_EQ(panel->getResultType(), kResultGift1);
    showChosen();
    ASSERT_TRUE(buttonShows(kOfferGift));

    tap(middleOf(panel->getMainButton()));
    EXPECT_EQ(taken, std::vector<int>{kSlotGift});
    EXPECT_EQ(panel->getLastSide(), kSideMain);
    EXPECT_EQ(hostCalls("logEventInResultFlowResultButton"), 1);
    comeBack();

    EXPECT_EQ(panel->getResultType(), kResultDraw1);
    EXPECT_EQ(UserInfo().lastResultType, kResultDraw1);
    EXPECT_FALSE(panel->hasSidePanel());
    EXPECT_FALSE(panel->getLeftIcon());
    EXPECT_FALSE(panel->getRightIcon());
    EXPECT_TRUE(buttonShows(kOfferDraw)) << "112 coins pay for the draw";
    EXPECT_EQ(worldResets, 1);
    EXPECT_EQ(panel->getBody()->getChildrenCount(), 1u) << "the gift's icon gave way to the draw's";

    // The draw leaves 112 - 100 = 12 coins, hence the 88 still needed. Draw1 has no follow-up of
    // its own here, so the type stays.
    tap(middleOf(panel->getMainButton()));
    EXPECT_EQ(taken, (std::vector<int>{kSlotGift, kSlotDraw}));
    comeBack();
    EXPECT_EQ(panel->getResultType(), kResultDraw1);
    EXPECT_EQ(textOf(panel->getCenterDetail()), "88 more coins needed");
    EXPECT_FALSE(shown(panel->getMainButton()));
}

TEST_F(ResultMainLayerTest, ALaterGiftBringsTheSideOffers)
{
    UserInfo().playCount = 5;
    UserInfo().coins = 30;
    giftTaken(21600);
    showPanel(kResultGift1);
    // Read before the tap, because the change to Gift2 raises the icon by 60.
    const float iconY = panel->getCenterIcon()->getPositionY();
    tap(middleOf(panel->getMainButton()));
    comeBack();

    EXPECT_EQ(panel->getResultType(), kResultGift2);
    EXPECT_EQ(UserInfo().lastResultType, kResultGift2);
    EXPECT_TRUE(panel->hasSidePanel());
    EXPECT_EQ(worldResets, 1);
    EXPECT_FLOAT_EQ(panel->getCenterIcon()->getPositionY(), iconY + 60);
    EXPECT_EQ(panel->getCenterState(), kStateInfo);
    // The action has just restarted the wait, so the full 21600 seconds are shown.
    EXPECT_EQ(textOf(panel->getCenterDetail()), "6h 0m");
    ASSERT_TRUE(panel->getLeftIcon() && panel->getRightIcon());
    // 30 coins and the gift's 100 make 130, enough for the draw on the left.
    EXPECT_FALSE(panel->getLeftIcon()->isGrayed()) << "the gift paid for a draw";
    EXPECT_TRUE(panel->getRightIcon()->isGrayed()) << "no video on offer";
}

TEST_F(ResultMainLayerTest, AVideoWatchedFromTheSideSaysWhatItEarnedUntilTheSceneEnds)
{
    UserInfo().coins = 140;
    giftTaken(7200);
    offerVideo(true);
    showPanel(kResultDraw2);
    GraySprite* right = panel->getRightIcon();
    ASSERT_FALSE(right->isGrayed());
    tap(middleOf(right));
    EXPECT_EQ(taken, std::vector<int>{kSlotVideo});
    EXPECT_TRUE(panel->isVideoChosenFromSide());
    EXPECT_EQ(panel->getLastSide(), kSideRight);

    // The video slot's action only records the tap, so the reward is added by hand, and before
    // comeBack() so that the refresh already sees 165 coins.
    UserInfo().coins += 25; // the hub's reward
    comeBack();
    EXPECT_TRUE(right->isGrayed());
    EXPECT_EQ(panel->getRightState(), kStateInfo);
    EXPECT_EQ(textOf(panel->getRightLabel()), "Thanks for watching!");
    EXPECT_EQ(textOf(panel->getRightDetail()), "25 coins earned!");
    EXPECT_TRUE(shown(panel->getRightDetail()));

    // The draw from the centre, and back: the right side still says what the video earned.
    tap(middleOf(panel->getMainButton()));
    comeBack();
    EXPECT_EQ(taken, (std::vector<int>{kSlotVideo, kSlotDraw}));
    // The same sprite as before both refreshes: the type stays Draw2, so the side icons are kept
    // and updated in place.
    EXPECT_TRUE(right->isGrayed());
    EXPECT_EQ(textOf(panel->getRightDetail()), "25 coins earned!");
    EXPECT_EQ(textOf(panel->getCenterDetail()), "35 more coins needed") << "165 coins less the draw";
}

TEST_F(ResultMainLayerTest, AWatchedVideoTurnsVideoOneIntoVideoTwo)
{
    UserInfo().coins = 10;
    giftTaken(600);
    offerVideo(true);
    showPanel(kResultVideo1);
    tap(middleOf(panel->getMainButton()));
    EXPECT_EQ(taken, std::vector<int>{kSlotVideo});
    // Makes 35 coins, which is why the draw on the left still asks for 65.
    UserInfo().coins += 25;
    comeBack();
    EXPECT_EQ(panel->getResultType(), kResultVideo2);
    EXPECT_EQ(UserInfo().lastResultType, kResultVideo2);
    EXPECT_TRUE(panel->hasSidePanel());
    EXPECT_EQ(worldResets, 1);
    EXPECT_EQ(panel->getCenterState(), kStateInfo);
    EXPECT_EQ(textOf(panel->getCenterDetail()), "25 coins earned!");
    EXPECT_EQ(panel->getLeftIcon()->getTag(), kOfferDraw);
    EXPECT_TRUE(panel->getLeftIcon()->isGrayed());
    EXPECT_EQ(textOf(panel->getLeftDetail()), "65 more coins needed");
    EXPECT_EQ(panel->getRightIcon()->getTag(), kOfferGift);
    EXPECT_TRUE(panel->getRightIcon()->isGrayed());
}

TEST_F(ResultMainLayerTest, TheOfferAndItsFollowUpsAreTraced)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from writing to one file.
    const fs::path path =
        fs::temp_directory_path() / ("gillwick-offer-" + std::to_string(::getpid()) + ".jsonl");
    // Opened before the offer is chosen, so that the first choice is traced too.
    ASSERT_TRUE(engine::Trace::open(path.string()));
    UserInfo().firstTimeUser = true;
    UserInfo().playCount = 1;
    makePanel()->setMainResultType();
    showChosen();
    tap(middleOf(panel->getMainButton()));
    comeBack();
    // Closed before the file is read back, so that everything written has reached it.
    engine::Trace::close();

    std::vector<std::string> offers;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json["event"] != "offer") continue;
        // The flag is accepted as a JSON boolean or as a number, where anything but 0 means that
        // there are side offers.
        const bool side = json["side"].is_boolean() ? json["side"].get<bool>() : json["side"].get<int>() != 0;
        offers.push_back(json["type"].get<std::string>() + " " + json["after"].get<std::string>() +
                         (side ? " with sides" : " alone"));
    }
    fs::remove(path);
    // One entry for the choice at the end of the run and one for the follow-up, told apart by
    // "run" and "action"; neither type has side offers.
    EXPECT_EQ(offers, (std::vector<std::string>{"Gift1 run alone", "Draw1 action alone"}));
}

// Touches --------------------------------------------------------------------------------------------

TEST_F(ResultMainLayerTest, ASideIsChosenOnlyByATouchThatBeginsAndEndsOnIt)
{
    UserInfo().coins = 300;
    giftTaken(21600);
    offerVideo(true);
    showPanel(kResultDraw2);
    GraySprite* left = panel->getLeftIcon();
    GraySprite* right = panel->getRightIcon();
    ASSERT_FALSE(left->isGrayed());
    // 400 units above the left icon, a point that lies on neither icon.
    const engine::Vec2 away = middleOf(left) + engine::Vec2(0, 400);

    press(middleOf(left));
    EXPECT_FLOAT_EQ(left->getScale(), 0.6f) << "a pressed icon grows";
    moveTo(away);
    // Sliding off puts the icon back to its resting scale at once, before the finger is lifted.
    EXPECT_FLOAT_EQ(left->getScale(), 0.5f);
    release(away);
    EXPECT_TRUE(taken.empty()) << "released elsewhere";
    EXPECT_GT(left->getNumberOfRunningActions(), 0u) << "its pulse runs again";

    press(away);
    release(middleOf(right));
    EXPECT_TRUE(taken.empty()) << "began on neither icon";

    press(middleOf(left));
    moveTo(middleOf(right));
    release(middleOf(right));
    EXPECT_TRUE(taken.empty()) << "began on the left, ended on the right";

    // No refresh follows this tap, so the panel still shows the offers it was laid out with and
    // the right icon can be tapped next.
    tap(middleOf(left));
    EXPECT_EQ(taken, std::vector<int>{kSlotGift});
    EXPECT_EQ(panel->getLastSide(), kSideLeft);
    tap(middleOf(right));
    EXPECT_EQ(taken, (std::vector<int>{kSlotGift, kSlotVideo}));
}

TEST_F(ResultMainLayerTest, AGreyIconOnlyComplainsAndAHiddenPanelHearsNothing)
{
    // Exactly the price of a draw, so the centre has a live button while the gift on the left is
    // grey.
    UserInfo().coins = 100;
    giftTaken(600);
    showPanel(kResultDraw2);
    GraySprite* left = panel->getLeftIcon();
    ASSERT_TRUE(left->isGrayed());
    tap(middleOf(left));
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(soundCount("button_notwork.ogg"), 1);

    // The spot is noted while the panel is in view, so the taps that follow land where the button
    // was.
    const engine::Vec2 button = middleOf(panel->getMainButton());
    panel->setLayerVisible(false);
    tap(button);
    tap(middleOf(left));
    // Its own pause and resume, and leaving and rejoining the tree, do not switch it on again.
    panel->pause();
    panel->resume();
    // Keeps the panel alive while it is out of the tree, when the scene no longer holds it.
    engine::RefPtr<engine::Node> held(panel);
    engine::Node* parent = panel->getParent();
    panel->removeFromParentAndCleanup(false);
    parent->addChild(panel);
    tap(button);
    tap(middleOf(left));
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(soundCount("button_notwork.ogg"), 1);

    // Shown twice in a row to check that touches are not registered twice; if they were, one tap
    // would record the draw two times.
    panel->setLayerVisible(true);
    panel->setLayerVisible(true);
    tap(button);
    EXPECT_EQ(taken, std::vector<int>{kSlotDraw}) << "once, however often it was shown";
}

TEST_F(ResultMainLayerTest, AMissingActionDoesNothing)
{
    makePanel();
    // Has to follow makePanel(), which puts a recorder in every slot; the null replaces the one
    // for this slot.
    panel->setAction(kSlotRate, nullptr);
    panel->setResultType(kResultRate);
    showChosen();
    ASSERT_TRUE(buttonShows(kOfferRate));
    tap(middleOf(panel->getMainButton()));
    EXPECT_TRUE(taken.empty());
    // The tap is not reported to the host either, unlike one that runs an action.
    EXPECT_EQ(hostCalls("logEventInResultFlowResultButton"), 0);
}

// The intro ------------------------------------------------------------------------------------------

TEST_F(ResultMainLayerTest, TheIntroPopsTheSidesTheBodyAndTheCentreInTurn)
{
    // Coins, gift and video are all at hand, so both icons are coloured and the centre ends as a
    // button and not as a countdown.
    UserInfo().coins = 300;
    giftTaken(21600);
    offerVideo(true);
    makePanel()->setResultType(kResultGift2);
    panel->initMainLayer(kButtonRowY);
    panel->setLayerVisible(true);
    // Making the layer visible is not enough: its parts stay hidden until the intro pops each one
    // in.
    EXPECT_FALSE(shown(panel->getBody()));
    EXPECT_FALSE(shown(panel->getLeftIcon()));
    EXPECT_FALSE(shown(panel->getMainButton()));
    panel->startIntroAction();

    struct Moment {
        float at;
        bool left, right, body, centre;
    };
    // Seconds since the intro began, each between two pops: left comes by 0.25, right by 0.4, the
    // body by 0.6 and the centre by 0.9. The sound belongs to the centre's pop alone.
    const Moment moments[] = {{0.1f, false, false, false, false},
                              {0.25f, true, false, false, false},
                              {0.4f, true, true, false, false},
                              {0.6f, true, true, true, false},
                              {0.9f, true, true, true, true}};
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Only the difference is waited, since `at` counts from the start; from 0.25 to 0.4 that
        // is 0.15 seconds.
        wait(m.at - now);
        now = m.at;
        EXPECT_EQ(shown(panel->getLeftIcon()), m.left);
        EXPECT_EQ(shown(panel->getRightIcon()), m.right);
        EXPECT_EQ(shown(panel->getBody()), m.body);
        EXPECT_EQ(shown(panel->getMainButton()), m.centre);
        EXPECT_EQ(soundCount("button_appear.ogg"), m.centre ? 1 : 0);
    }
    wait(1);
    EXPECT_FALSE(panel->isIntroRunning());
    EXPECT_FLOAT_EQ(panel->getBody()->getScale(), 1);

    // Restarted: everything hides and pops in again, the sound once more.
    panel->restartIntroAction();
    EXPECT_FALSE(shown(panel->getBody()));
    EXPECT_FALSE(shown(panel->getMainButton()));
    wait(1);
    EXPECT_TRUE(shown(panel->getMainButton()));
    EXPECT_EQ(soundCount("button_appear.ogg"), 2);
}

TEST_F(ResultMainLayerTest, AOneSidedOfferPopsItsBodyAndCentreSooner)
{
    makePanel()->setResultType(kResultArtwork);
    panel->initMainLayer(kButtonRowY);
    panel->setLayerVisible(true);
    panel->startIntroAction();
    // With no sides to wait for, the body is there by 0.35 seconds and the button by 0.55; with
    // sides the body is still hidden at 0.4 and the button at 0.6.
    wait(0.25f);
    EXPECT_FALSE(shown(panel->getBody()));
    wait(0.1f);
    EXPECT_TRUE(shown(panel->getBody()));
    EXPECT_FALSE(shown(panel->getMainButton()));
    wait(0.2f);
    EXPECT_TRUE(buttonShows(kOfferArtwork));
    EXPECT_EQ(soundCount("button_appear.ogg"), 1);
}

TEST_F(ResultMainLayerTest, TheSocialOfferShowsTheSkinItEarnsAndItsNotice)
{
    showPanel(kResultFacebook);
    ASSERT_TRUE(buttonShows(kOfferSocial));
    EXPECT_EQ(panel->getBody()->getChildrenCount(), 3u) << "icon, bubble and the hidden fish";
    ASSERT_TRUE(panel->getSocialNotice());
    ASSERT_EQ(panel->getSocialNotice()->getChildrenCount(), 1u);
    // front() relies on the count of one asserted just above; on an empty list it would be
    // undefined.
    auto* notice = dynamic_cast<engine::Label*>(panel->getSocialNotice()->getChildren().front());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getString(), "Like our page and a secret fish will join you!");
    // The notice has to fit in the gap between the row of result buttons and the panel's main
    // button.
    EXPECT_GT(notice->getPositionY(), kButtonRowY - 18);
    EXPECT_LT(notice->getPositionY(), panel->getMainButton()->getPositionY());
}

} // namespace
