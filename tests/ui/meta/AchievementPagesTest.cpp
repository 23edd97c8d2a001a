/*
 * Drives the achievement screen and its swiped pages with simulated touches and back keys, and
 * checks layout, paging, tooltips, posters and logged events. A test that needs player data writes
 * UserInfo first and then calls makeScreen, which builds the screen and fills `pages`; the point
 * helpers read through that pointer, so they work after makeScreen. onSlot and between turn slot
 * positions into world points for tap and drag, and offset then tells how far the pages have
 * moved. Slot indices, flag bits and poster types count from 0, while titlePoster and the logged
 * achievement numbers count from 1.
 */
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/PageViewlayer.h"

#include "MetaTestSupport.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/SharedTables.h"
#include "game/services/MenuItemSameImage.h"
#include "game/ui/meta/PosterLayer.h"
#include "game/ui/meta/TooltipLayer.h"

using gillwick::AchievementSelectionLayer;
using gillwick::PageViewlayer;

namespace {

// Holds the page view of the screen last built and counts how often that screen reported being
// hidden. With several screens in one test, the helpers follow the newest.
class AchievementPagesTest : public metatest::MetaFixture {
protected:
    // The screen as the hub builds it (hidden), then shown.
    AchievementSelectionLayer* makeScreen(bool show = true)
    {
        auto screen = AchievementSelectionLayer::create();
        EXPECT_TRUE(screen);
        // The lambda captures the fixture, so `hidden` adds up over the screens a test builds.
        screen->setHideCallback([this](AchievementSelectionLayer*) { ++hidden; });
        screen->setVisible(false);
        // The scene holds the screen from here on, which is why a plain pointer can be returned
        // after the local reference ends.
        scene->addChild(screen, 50);
        if (show) screen->showThis();
        step();
        pages = screen->getPageView();
        return screen.get();
    }
    engine::Vec2 origin() const { return director()->getVisibleOrigin(); }
    float width() const { return director()->getVisibleSize().width; }
    // A point on the screen over the slot of achievement `index` of the current page.
    engine::Vec2 onSlot(int index) const
    {
        // Slot positions are in the moving layer's own space, so this conversion brings in the
        // current page offset and the grid's scale. For a slot on another page the point lies a
        // page width or more to the side.
        return pages->getMovingLayer()->convertToWorldSpace(pages->getAchievemenetIconPos(index));
    }
    // A point on the pages between the slots.
    engine::Vec2 between() const
    {
        // The first two slots of the current page, for example 27 and 28 on page 3. Both must
        // exist, and they do on the last page too, which holds four slots.
        const engine::Vec2 a = onSlot(pages->getCurrentPage() * 9);
        const engine::Vec2 b = onSlot(pages->getCurrentPage() * 9 + 1);
        // Neighbouring centres are 1.25 box widths apart, so the midpoint is 0.625 widths from
        // each and clear of both boxes, which reach 0.5. A drag from here does not begin on a
        // slot.
        return (a + b) * 0.5f;
    }
    // The moving layer's offset from its resting place on page 0.
    float offset() const { return pages->getMovingLayer()->getPositionX() - origin().x; }
    // The original size of the box picture, which the expected distances are multiples of.
    engine::Size box() const
    {
        return engine::SpriteFrameCache::getInstance()
            .getSpriteFrameByName("GW_gillposter_box.png")
            ->getOriginalSize();
    }

    // Null until makeScreen has run; owned by the screen, not by the fixture.
    PageViewlayer* pages = nullptr;
    // Number of times the hide callback ran.
    int hidden = 0;
};

TEST_F(AchievementPagesTest, SlotsLieNineToAPageInRowsOfThree)
{
    makeScreen();
    const engine::Size b = box();
    const float hw = width() / 2;
    const float hh = director()->getVisibleSize().height / 2;
    struct Case {
        int index;
        float column; // -1, 0, 1
        float row;    // 0 top, 2 bottom
        int page;
    };
    // The cases take corners and middles of full pages and the short last page. Index 30 is 3 past
    // the 27 slots of pages 0 to 2, so it opens the middle row of page 3.
    for (const Case c :
         {Case{0, -1, 0, 0}, Case{1, 0, 0, 0}, Case{4, 0, 1, 0}, Case{8, 1, 2, 0}, Case{9, -1, 0, 1},
          Case{17, 1, 2, 1}, Case{22, 0, 1, 2}, Case{27, -1, 0, 3}, Case{29, 1, 0, 3}, Case{30, -1, 1, 3}}) {
        SCOPED_TRACE(c.index);
        // Positions are in the moving layer, so a page adds one whole width. The middle row sits
        // at half height and the others 1.25 box heights above and below. Index 17 gives hw +
        // width + 1.25 box widths, and hh - 1.25 box heights.
        const engine::Vec2 expected(hw + c.page * width() + c.column * 1.25f * b.width,
                                    hh + 1.25f * b.height - c.row * 1.25f * b.height);
        EXPECT_FLOAT_EQ(pages->getAchievemenetIconPos(c.index).x, expected.x);
        EXPECT_FLOAT_EQ(pages->getAchievemenetIconPos(c.index).y, expected.y);
        EXPECT_EQ(pages->getSlotBox(c.index)->getPosition(), pages->getAchievemenetIconPos(c.index));
    }
    // The top row's centre is 1.25 box heights above the middle and its upper edge 1.75, so the
    // line leaves half a box height of room over the slots.
    EXPECT_FLOAT_EQ(pages->getTouchLine(), hh + 2.25f * b.height);
    EXPECT_FLOAT_EQ(pages->getPageWidth(), width());
    // 31 slots at nine to a page fill three pages and start a fourth.
    EXPECT_EQ(pages->getPageCount(), 4);
}

TEST_F(AchievementPagesTest, TheCounterReadsUnlockedOverSlots)
{
    struct Case {
        std::uint32_t flags;
        const char* counter;
    };
    // The second value has seven bits set; the third sets bits 0 to 30, one for each of the 31
    // slots.
    for (const Case c : {Case{0, "00/31"}, Case{0b1111111u, "07/31"}, Case{(1u << 31) - 1, "31/31"}}) {
        SCOPED_TRACE(c.counter);
        // Set before makeScreen, so the counter is built from these flags.
        UserInfo().achievementFlags = c.flags;
        AchievementSelectionLayer* screen = makeScreen();
        EXPECT_EQ(pages->getCounterLabel()->getString(), c.counter);
        EXPECT_EQ(pages->getCounterLabel()->getTextColor(), engine::Color4B(255, 7, 7, 255));
        // Takes this round's screen out of the scene before the next round builds its own;
        // makeScreen then points `pages` at the new one.
        screen->removeFromParent();
    }
    EXPECT_EQ(PageViewlayer::counterText(7, 31), "07/31");
}

TEST_F(AchievementPagesTest, LockedSlotsAreDarkBoxesWithTheirRowsDecoration)
{
    makeScreen();
    EXPECT_EQ(pages->getSelectionMarker(), nullptr) << "no title poster, no marker";
    for (int i = 0; i < gillwick::kAchievementCount; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* slot = pages->getSlotBox(i);
        ASSERT_NE(slot, nullptr);
        // The tag tells a slot's state as well as its index: 1001 + i while locked, 2001 + i once
        // unlocked.
        EXPECT_EQ(slot->getTag(), 1001 + i);
        EXPECT_EQ(slot->getColor(), (engine::Color3B{134, 124, 103}));
    }
    // Every locked slot: the box, the dark inner box and the row's decoration.
    int decorations[3] = {};
    int inner = 0;
    for (engine::Node* child : pages->getMovingLayer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // Other kinds of children and sprites without a frame cannot be a decoration, and the
        // frame is compared below.
        if (!sprite || !sprite->getSpriteFrame()) continue;
        // The inner box has no tag to find it by here, so it is known by its depth and its dark
        // colour together.
        if (child->getLocalZOrder() == 2 && child->getColor() == engine::Color3B{77, 65, 52}) ++inner;
        for (int row = 0; row < 3; ++row) {
            // Rows count from 0 but the decoration pictures from 1. Comparing pointers works
            // because the cache hands out the same frame object for the same name.
            const auto* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                "GW_gillposter_box-deco" + std::to_string(row + 1) + ".png");
            if (sprite->getSpriteFrame() == frame) ++decorations[row];
        }
    }
    EXPECT_EQ(inner, 31);
    // Four pages of top rows (31 = 3 pages of 9 + the last page's 3 and 1).
    EXPECT_EQ(decorations[0], 12);
    // Three full pages give 9 middle slots and the last page adds 1.
    EXPECT_EQ(decorations[1], 10);
    // The last page has no bottom row, so just the three full pages count. 12 + 10 + 9 makes the
    // 31 slots again.
    EXPECT_EQ(decorations[2], 9);
    // The fourth page holds 28, 29, 30 on top and 31 first in the middle; nothing more.
    EXPECT_EQ(pages->getSlotBox(31), nullptr);
}

TEST_F(AchievementPagesTest, UnlockedSlotsShowTheirThumbnailAndANewBadgeUntilOpened)
{
    // One unlocked slot on each of the first three pages: indices 2, 11 and 20.
    UserInfo().achievementFlags = (1u << 2) | (1u << 11) | (1u << 20);
    UserInfo().newAchievementFlags[11] = 1;
    // Counts from 1, so this is index 11, the same slot that has the new flag.
    UserInfo().titlePoster = 12;
    makeScreen();
    for (int i : {2, 11, 20}) {
        SCOPED_TRACE(i);
        engine::Sprite* slot = pages->getSlotBox(i);
        EXPECT_EQ(slot->getTag(), 2001 + i);
        EXPECT_EQ(slot->getColor(), (engine::Color3B{255, 217, 103}));
    }
    // The title poster's slot carries the marker.
    ASSERT_NE(pages->getSelectionMarker(), nullptr);
    // Title poster 12 is looked up at index 11, which shows the shift by one.
    EXPECT_EQ(pages->getSelectionMarker()->getPosition(), pages->getAchievemenetIconPos(11));
    EXPECT_FLOAT_EQ(pages->getSelectionMarker()->getScale(), 1.09f);

    // Clipped thumbnails, one per unlocked slot; sheet thumbnails (3, 21) get a coloured frame.
    int clips = 0;
    int frames = 0;
    for (engine::Node* child : pages->getMovingLayer()->getChildren()) {
        if (auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(child)) {
            ++clips;
            // The window is 0.86 of the box, centred on the clip node's own origin, and one unit
            // wider and higher than that size.
            const engine::Size frame = box() * 0.86f;
            EXPECT_EQ(clip->getClippingRegion(),
                      engine::Rect(-frame.width / 2, -frame.height / 2, frame.width + 1, frame.height + 1));
        }
        // The colour table is indexed from 0, so entries 2 and 20 belong to achievements 3 and 21.
        if (child->getLocalZOrder() == 2 && (child->getColor() == gillwick::kAchievementColors[2] ||
                                             child->getColor() == gillwick::kAchievementColors[20]))
            ++frames;
    }
    EXPECT_EQ(clips, 3);
    EXPECT_EQ(frames, 2);

    // A badge's tag is its achievement number plus 99: index 11 is number 12, so 111. Index 2 is
    // unlocked but not new, so tag 102 must be absent.
    engine::Node* badge = pages->getMovingLayer()->getChildByTag(12 + 99);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(pages->getMovingLayer()->getChildByTag(3 + 99), nullptr);
    EXPECT_GT(badge->getNumberOfRunningActions(), 0u);
    // The badge pulses: 0.2 seconds bring it down to 0.8, and another 0.2 bring it back to full
    // size.
    run(0.2f);
    EXPECT_NEAR(badge->getScale(), 0.8f, 0.02f);
    run(0.2f);
    EXPECT_NEAR(badge->getScale(), 1.0f, 0.02f);

    // Opening the poster clears the badge at once.
    tap(onSlot(11));
    ASSERT_NE(pages->getOpenPoster(), nullptr);
    // The poster type counts from 0, while the same poster is logged as "12" below.
    EXPECT_EQ(pages->getOpenPoster()->getPosterType(), 11);
    EXPECT_TRUE(pages->isPosterOpen());
    EXPECT_FALSE(badge->isVisible());
    // The flag is cleared in the player's data too, so the badge would not come back with a newly
    // built screen.
    EXPECT_EQ(UserInfo().newAchievementFlags[11], 0);
    EXPECT_EQ(calls("logEvent"), (std::vector<std::vector<std::string>>{{"ViewPoster"}}));
    EXPECT_EQ(calls("logEventInUIFlow"), (std::vector<std::vector<std::string>>{{"Poster", "12"}}));
}

// Needs no fixture, as both functions work on plain numbers without a screen.
TEST(AchievementPageArithmetic, AReleasedDragSettlesByDistanceAndDirection)
{
    struct Case {
        int current;
        float drag;
        bool forward;
        int target;
    };
    const float w = 640;
    // The limit is a tenth of the width, here 64: a drag of -63 stays, -64 turns, and 63.9 stays.
    // Page 0 dragged right and page 3 dragged left keep their page, so the target never leaves 0
    // to 3 in these cases.
    for (const Case c :
         {Case{0, -63, true, 0}, Case{0, -64, true, 1}, Case{1, 63.9f, false, 1}, Case{1, 200, false, 0},
          Case{0, 300, false, 0}, Case{3, -400, true, 3}, Case{2, -100, true, 3}}) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.drag);
        EXPECT_EQ(PageViewlayer::targetPage(c.current, 4, c.drag, c.forward, w), c.target);
    }
    EXPECT_EQ(PageViewlayer::pageAt(0, w), 0);
    // Cutting off the fraction of 639.5 / 640 would give page 0.
    EXPECT_EQ(PageViewlayer::pageAt(-639.5f, w), 1) << "a page that rests a hair short still counts";
    EXPECT_EQ(PageViewlayer::pageAt(-1280, w), 2);
    // A width of zero yields page 0 instead of a division by zero.
    EXPECT_EQ(PageViewlayer::pageAt(-1280, 0), 0);
}

TEST_F(AchievementPagesTest, ASwipeTurnsThePageAndAShortOneSpringsBack)
{
    makeScreen();
    // Kept as a fixed point for the whole drag; later drags ask between() again because the turned
    // page has other slots under the finger.
    const engine::Vec2 from = between();
    // A tenth of the width or more turns the page.
    drag(from, {from + engine::Vec2(-30, 0), from + engine::Vec2(-80, 0)});
    // Checked before time runs on: between the ends the pages follow the finger one to one.
    EXPECT_FLOAT_EQ(offset(), -80);
    EXPECT_TRUE(pages->isForward());
    // Long enough for the settling move to finish.
    run(0.3f);
    EXPECT_FLOAT_EQ(offset(), -width());
    EXPECT_EQ(pages->getCurrentPage(), 1);
    // The current page's dot is red and opaque, the others white and half transparent.
    EXPECT_EQ(pages->getPageDot(1)->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(pages->getPageDot(1)->getOpacity(), 255);
    EXPECT_EQ(pages->getPageDot(0)->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(pages->getPageDot(0)->getOpacity(), 125);

    // Shorter springs back.
    drag(between(), {between() + engine::Vec2(-50, 0)});
    run(0.3f);
    EXPECT_FLOAT_EQ(offset(), -width());
    EXPECT_EQ(pages->getCurrentPage(), 1);

    // Back to the first page to the right.
    drag(between(), {between() + engine::Vec2(40, 0), between() + engine::Vec2(120, 0)});
    run(0.3f);
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_EQ(pages->getCurrentPage(), 0);
}

TEST_F(AchievementPagesTest, ATouchThatCatchesThePagesTurningLetsTheTurnFinish)
{
    makeScreen();
    // At the dots' height: no slot there, so the tap only stops the turn.
    const engine::Vec2 belowTheSlots =
        origin() + engine::Vec2(width() * 0.5f, director()->getVisibleSize().height * 0.14f);
    struct Case {
        int frames; // into the turn
        bool cancelled;
    };
    // Each round turns one page further, ending on page 3, the last. Twelve frames at 1/60 are 0.2
    // seconds, late in the turn but still inside it.
    for (const Case c : {Case{1, false}, Case{12, false}, Case{6, true}}) {
        SCOPED_TRACE(testing::Message() << c.frames << (c.cancelled ? " cancelled" : " tapped"));
        // Read before the drag, since the turn changes the current page.
        const int next = pages->getCurrentPage() + 1;
        drag(between(), {between() + engine::Vec2(-30, 0), between() + engine::Vec2(-80, 0)});
        step(c.frames, 1.f / 60);
        ASSERT_GT(pages->getMovingLayer()->getNumberOfRunningActions(), 0u) << "still turning";
        engine::Touch touch;
        // The touch is sent by hand, not with tap, so the stopped pages can be checked between its
        // beginning and its end.
        touch.begin(++touchId, belowTheSlots);
        auto& events = director()->getEventDispatcher();
        events.dispatchTouchBegan(touch);
        EXPECT_EQ(pages->getMovingLayer()->getNumberOfRunningActions(), 0u) << "the touch holds the pages";
        if (c.cancelled) {
            events.dispatchTouchCancelled(touch);
        } else {
            events.dispatchTouchEnded(touch);
        }
        run(0.3f);
        // The touch itself did not move, yet the pages must reach the page the swipe had chosen
        // and not rest halfway.
        EXPECT_FLOAT_EQ(offset(), -static_cast<float>(next) * width());
        EXPECT_EQ(pages->getCurrentPage(), next);
        EXPECT_EQ(pages->getPageDot(next)->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_EQ(pages->getOpenTooltip(), nullptr);
    }
}

TEST_F(AchievementPagesTest, DraggingPastTheFirstOrLastPageMovesAtAThirdAndSpringsBack)
{
    makeScreen();
    drag(between(), {between() + engine::Vec2(100, 0), between() + engine::Vec2(200, 0)});
    // Of the 200 dragged, 60 arrive. The page before the first does not exist, so the release goes
    // back to 0.
    EXPECT_NEAR(offset(), 200 * 0.3f, 1e-3);
    run(0.3f);
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_EQ(pages->getCurrentPage(), 0);

    // Three swipes reach the last page, each given time to settle before the next begins.
    for (int page = 1; page <= 3; ++page) {
        drag(between(), {between() + engine::Vec2(-200, 0)});
        run(0.3f);
        EXPECT_EQ(pages->getCurrentPage(), page);
    }
    // The last page's resting offset, from which the overdrag is measured: 300 to the left moves
    // it by 90.
    const float last = offset();
    drag(between(), {between() + engine::Vec2(-100, 0), between() + engine::Vec2(-300, 0)});
    EXPECT_NEAR(offset() - last, -300 * 0.3f, 1e-3);
    run(0.3f);
    EXPECT_FLOAT_EQ(offset(), last);
    EXPECT_EQ(pages->getCurrentPage(), 3);
}

TEST_F(AchievementPagesTest, ATouchStartedOnASlotStaysATapThroughTremblingButNotThroughADrag)
{
    makeScreen();
    const engine::Vec2 slot = onSlot(4);
    // Both moves stay under one unit on each axis, so the touch still counts as a tap on slot 4.
    drag(slot, {slot + engine::Vec2(0.4f, 0.3f), slot + engine::Vec2(0.6f, 0.6f)});
    ASSERT_NE(pages->getOpenTooltip(), nullptr) << "a trembling finger still taps";
    EXPECT_FLOAT_EQ(offset(), 0);
    // The next touch takes the tooltip away before anything else.
    drag(slot, {slot + engine::Vec2(-5, 0), slot + engine::Vec2(-40, 0)});
    // Covers two things: the old tooltip is gone, and the drag that began on the slot opened no
    // new one.
    EXPECT_EQ(pages->getOpenTooltip(), nullptr);
    run(0.3f);
    EXPECT_FLOAT_EQ(offset(), 0) << "under a tenth of the width";
}

TEST_F(AchievementPagesTest, TappingALockedSlotExplainsItAndASecondTapReplacesTheFirst)
{
    // Shown later as the progress of the coins' achievement.
    UserInfo().coins = 250;
    makeScreen();
    tap(onSlot(27 - 27)); // page 0, slot 0
    gillwick::TooltipLayer* first = pages->getOpenTooltip();
    ASSERT_NE(first, nullptr);
    // Keeps the first tooltip alive after the pages drop it, so its parent can still be read. It
    // also keeps its address from being reused, which the comparison with the second tooltip
    // relies on.
    engine::RefPtr<gillwick::TooltipLayer> held(first);
    EXPECT_EQ(first->getParent(), pages->getMovingLayer());
    EXPECT_EQ(first->getLocalZOrder(), 100);
    const engine::Vec2 slot = pages->getAchievemenetIconPos(0);
    // The tail hangs from the body's height: 0.85 box heights above the slot's centre, less half
    // the body, so a taller text moves it down.
    EXPECT_FLOAT_EQ(first->getTail()->getPositionY(),
                    slot.y + box().height * 0.85f - first->getBody()->getContentSize().height / 2);
    EXPECT_EQ(plays(gillwick::kSoundButtonNotWork), 1);
    EXPECT_EQ(calls("logEvent"), (std::vector<std::vector<std::string>>{{"AchievementLocked"}}));
    // Slot 0 is logged as achievement 1.
    EXPECT_EQ(calls("logEventInUIFlow"), (std::vector<std::vector<std::string>>{{"AchievementDesc", "1"}}));

    tap(onSlot(2));
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_NE(pages->getOpenTooltip(), nullptr);
    EXPECT_NE(pages->getOpenTooltip(), first);
    // The tooltip goes by itself, and the pages forget it.
    run(2.1f);
    EXPECT_EQ(pages->getOpenTooltip(), nullptr);

    // The coins' achievement is on page 3, reached by swiping.
    for (int page = 1; page <= 3; ++page) {
        drag(between(), {between() + engine::Vec2(-200, 0)});
        run(0.3f);
    }
    // 27 / 9 is 3, so this is the first slot of the page just reached.
    tap(onSlot(27));
    ASSERT_NE(pages->getOpenTooltip(), nullptr);
    ASSERT_NE(pages->getOpenTooltip()->getProgressLabel(), nullptr);
    EXPECT_EQ(pages->getOpenTooltip()->getProgressLabel()->getString(), "250 / 999");
}

TEST_F(AchievementPagesTest, TouchesAboveTheTouchLineAreLeftToTheCloseButton)
{
    AchievementSelectionLayer* screen = makeScreen();
    tap(onSlot(1));
    ASSERT_NE(pages->getOpenTooltip(), nullptr);
    tapNode(screen->getCloseButton());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(screen->isVisible());
    // An open tooltip goes with the first touch, whoever takes it.
    EXPECT_EQ(pages->getOpenTooltip(), nullptr);

    // While shown, a touch above the line that no button takes reaches nothing beneath.
    int below = 0;
    // Stands in for whatever lies under the screen. Fixed priority 1 puts it behind the screen's
    // own listeners, so it counts just the touches they let through.
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    director()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    screen->showThis();
    tapNode(pages->getCounterLabel());
    EXPECT_EQ(below, 0);
    screen->hideThis();
    tapNode(pages->getCounterLabel());
    EXPECT_EQ(below, 1);
    // The listener refers to the local counter, so it must not outlive the test.
    director()->getEventDispatcher().removeEventListener(listener);

    // Hidden, the pages take nothing, also once the pages' own node was paused and resumed.
    const engine::Vec2 from = between();
    drag(from, {from + engine::Vec2(-200, 0)});
    EXPECT_FLOAT_EQ(offset(), 0);
    // Resuming a node can wake its listeners again; the pages must stay deaf as long as the screen
    // is hidden.
    pages->pause();
    pages->resume();
    drag(from, {from + engine::Vec2(-200, 0)});
    EXPECT_FLOAT_EQ(offset(), 0);
    screen->showThis();
    // The same drag now moves the pages, which shows that the hidden state stopped it before and
    // not a badly chosen point.
    drag(from, {from + engine::Vec2(-200, 0)});
    EXPECT_FLOAT_EQ(offset(), -200);
}

TEST_F(AchievementPagesTest, TheBackKeyClosesAnOpenPosterFirstThenThePages)
{
    UserInfo().achievementFlags = (1u << 5) | (1u << 6);
    // Title poster 6 is index 5, so the marker starts there although slots 5 and 6 are both
    // unlocked.
    UserInfo().titlePoster = 6;
    AchievementSelectionLayer* screen = makeScreen();
    EXPECT_EQ(pages->getSelectionMarker()->getPosition(), pages->getAchievemenetIconPos(5));
    tap(onSlot(6));
    ASSERT_NE(pages->getOpenPoster(), nullptr);
    gillwick::PosterLayer* poster = pages->getOpenPoster();
    step();
    // Choose poster 7 as the title poster, then leave it with the back key.
    poster->setTitle(poster->getTitleButton());
    backKey();
    EXPECT_EQ(pages->getOpenPoster(), nullptr);
    EXPECT_FALSE(pages->isPosterOpen());
    EXPECT_TRUE(screen->isShown());
    // The marker follows the new title poster once the poster is closed, without the screen being
    // rebuilt.
    EXPECT_EQ(pages->getSelectionMarker()->getPosition(), pages->getAchievemenetIconPos(6));
    backKey();
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(hidden, 1);
    // Hidden, the key is not the screen's.
    backKey();
    EXPECT_EQ(hidden, 1);
}

TEST_F(AchievementPagesTest, TheGameServicesButtonSignsInFirst)
{
    makeScreen();
    // No answer is set for isSignedIn yet, so this tap leads to the sign-in; the next one,
    // answered with true, shows the achievements.
    tapNode(pages->getGameCenterButton());
    host.answer("isSignedIn", engine::HostValue::ofBool(true));
    tapNode(pages->getGameCenterButton());
    std::vector<std::string> services;
    // Keeps the order of the calls and leaves out those to other host classes, such as logging.
    for (const auto& call : host.calls())
        if (call.hostClass == engine::HostClass::GameServices) services.push_back(call.method);
    EXPECT_EQ(services, (std::vector<std::string>{"isSignedIn", "gameServicesSignIn", "isSignedIn",
                                                  "showAchievements"}));
    EXPECT_EQ(calls("logEvent").size(), 2u);
    EXPECT_EQ(calls("logEventInUIFlow"),
              (std::vector<std::vector<std::string>>{{"GCAchievement", "-1"}, {"GCAchievement", "-1"}}));
}

TEST_F(AchievementPagesTest, SlotsFollowTheVisibleAreaOnAScreenOfAnotherShape)
{
    // Set before makeScreen, so the layout is built for this shape. Covering 768 by 1024 without
    // borders scales 640 by 1136 by 1.2, which leaves about 853 of the height visible and starts
    // it near 141.
    director()->getOpenGLView()->setFrameSize({768, 1024});
    director()->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
    ASSERT_GT(origin().y, 0);
    makeScreen();
    // 4:3: the grid shrinks about the visible middle to fit between the dots and the close button.
    const float fit = pages->getGridScale();
    EXPECT_LT(fit, 1);
    EXPECT_EQ(pages->getMovingLayer()->getScale(), fit);
    // Shrinking pulls the grid towards the layer's lower edge, and this shift puts the middle
    // back. At a fit of 0.8 it is a tenth of the height: 0.8 of the half height plus 0.1 gives the
    // half again.
    EXPECT_EQ(pages->getMovingLayer()->getPosition(),
              origin() + engine::Vec2(0, director()->getVisibleSize().height / 2 * (1 - fit)));
    tap(onSlot(3));
    EXPECT_NE(pages->getOpenTooltip(), nullptr);
    drag(between(), {between() + engine::Vec2(-200, 0)});
    run(0.3f);
    // A page is still a whole visible width on the screen, although the layer itself is scaled.
    EXPECT_FLOAT_EQ(offset(), -width());
    EXPECT_EQ(pages->getCurrentPage(), 1);
}

} // namespace
