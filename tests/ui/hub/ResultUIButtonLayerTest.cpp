// The row of result buttons: its layout from the screen's width, the drop-in that tells its owner
// exactly once that every button has landed, and the share button's two steps.
#include "ui/hub/ResultScreenTestSupport.h"

#include "game/services/MenuItemImageButton.h"
#include "game/ui/hub/ResultUIButtonLayer.h"

#include "engine/platform/GLView.h"
#include "engine/scene/Menu.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gillwick;

// Builds a row in the test scene with callbacks that write a label to a log, so a test can tap at
// screen points and compare the order of actions. A test makes the row, shows it, lets frames pass
// until the buttons have landed, then asks for their points. Tests that build several rows remove
// each one before making the next, and reset the log or the arrival counter themselves because
// these outlive the row.
class ResultUIButtonLayerTest : public resulttest::ResultScreenFixture {
protected:
    ResultUIButtonLayer* makeRow()
    {
        auto created = ResultUIButtonLayer::create();
        EXPECT_TRUE(created);
        // A raw pointer: after this function returns, the scene's reference keeps the row alive,
        // so the pointer must not be used once the row has been removed from its parent.
        row = created.get();
        scene->addChild(created, 1);
        auto record = [this](const char* what) {
            // The label is captured by value; the pointer stays valid because the callers pass
            // string literals.
            return [this, what](engine::Node*) { pressed.push_back(what); };
        };
        row->initMainLayerWithCallbacks(
            record("options"), record("leaderboard"), record("replay"),
            [this] {
                pressed.push_back("share score");
                row->resetShareButton(); // as the hub's score sharing does
            },
            [this] { pressed.push_back("share video"); }, [this] { ++allArrived; });
        return row;
    }
    engine::Vec2 pointOf(int i) const
    {
        // Stays at its default when the button has not landed. The failure is recorded but the
        // test continues, so wait out the drop before calling this.
        engine::Vec2 at;
        EXPECT_TRUE(row->getLandedButtonPoint(i, at)) << "button " << i << " has not landed";
        return at;
    }

    ResultUIButtonLayer* row = nullptr;
    std::vector<std::string> pressed;
    int allArrived = 0;
};

TEST_F(ResultUIButtonLayerTest, TheRowSitsAsHighAboveTheBottomAsItsEndsAreFromTheSides)
{
    // A wider frame of the same height shows less of the design's height, none of its width; a
    // taller one (today's phones) less of its width, down to too little for the row at full size.
    for (engine::Size frame : {engine::Size{640, 1136}, engine::Size{720, 1136}, engine::Size{1080, 1136},
                               engine::Size{640, 1180}, engine::Size{1080, 2160}, engine::Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        director()->getOpenGLView()->setFrameSize(frame);
        director()->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
        // Made after the frame and design sizes are set, because the row takes its scale and
        // height from the visible width.
        makeRow();
        // NoBorder fills the frame by the larger of the two ratios and crops the rest. A 1080x2160
        // frame is scaled by 2160 / 1136, leaving 568 of the 640 design width; at 1080x2400 about
        // 511 remain.
        const engine::Size visible = director()->getVisibleSize();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        const float shortWidth = row->getButton(0)->getContentSize().width;
        const float longWidth = row->getButton(ResultUIButtonLayer::kReplay)->getContentSize().width;
        // Three short buttons, the long replay button and the three gaps of 9 between the four.
        const float total = 3 * shortWidth + longWidth + 27;
        // Full size while the row and a gap at each end fit; shrunk to just that otherwise.
        const float scale = std::min(1.f, (visible.width - 18) / total);
        EXPECT_FLOAT_EQ(row->getRowScale(), scale);
        const float height = scale * row->getButton(0)->getContentSize().height;
        const float margin = (visible.width - scale * total) / 2;
        // A shrunk row takes exactly the visible width minus 18, which leaves 9 at each end; the
        // small allowance is for float rounding.
        EXPECT_GE(margin, 9 - 1e-3f);
        // The row's y is the centre of the buttons, so half the scaled height is added to put
        // their lower edge one margin above the bottom.
        EXPECT_FLOAT_EQ(row->getRowY(), margin + height / 2);

        row->showButtons();
        wait(1.5f);
        // Runs along the left edge of each button in world coordinates, starting from the visible
        // origin because NoBorder may crop the design's left side.
        float x = origin.x + margin;
        for (int i = 0; i < ResultUIButtonLayer::kButtonCount; ++i) {
            SCOPED_TRACE(i);
            const float width = scale * row->getButton(i)->getContentSize().width;
            const engine::Vec2 at = pointOf(i);
            EXPECT_NEAR(at.x, x + width / 2, 1e-3);
            // The landed point is in world coordinates while getRowY counts from the visible
            // bottom, so the origin is taken off first.
            EXPECT_NEAR(at.y - origin.y, row->getRowY(), 1e-3);
            EXPECT_NEAR(at.y - origin.y - height / 2, margin, 1e-3) << "its distance from the bottom edge";
            const engine::Rect box = row->getButton(i)->getBoundingBox();
            // The bounding box is in the coordinates of the button's menu, so the corners go
            // through that menu to reach the screen's.
            const engine::Vec2 low = row->getButtonMenu(i)->convertToWorldSpace({box.minX(), box.minY()});
            const engine::Vec2 high = row->getButtonMenu(i)->convertToWorldSpace({box.maxX(), box.maxY()});
            EXPECT_GE(low.x, origin.x) << "inside the screen";
            EXPECT_LE(high.x, origin.x + visible.width);
            EXPECT_GE(low.y, origin.y);
            // The gap shrinks with the row; an unscaled gap would push the later buttons off their
            // expected places.
            x += width + scale * ResultUIButtonLayer::kGap;
        }
        row->removeFromParent();
    }
}

TEST_F(ResultUIButtonLayerTest, TheButtonsWaitBelowTheScreenThenAllArriveExactlyOnce)
{
    // Delays and drop times vary with the seed, so several seeds are tried against the same
    // limits.
    for (long s : {1L, 2L, 77L, 1234L, 99999L}) {
        SCOPED_TRACE(s);
        seed(s);
        allArrived = 0;
        makeRow();
        for (int i = 0; i < ResultUIButtonLayer::kButtonCount; ++i)
            EXPECT_LT(row->getButtonMenu(i)->getPositionY(), 0) << "below the screen before the drop";
        row->showButtons();
        row->showButtons(); // a second call changes nothing
        int framesToArrive = 0;
        // The limit of 120 frames ends the loop if a button never lands, and the arrival check
        // below then fails.
        while (!row->haveAllArrived() && framesToArrive < 120) {
            // Checked before each frame while a button is still on its way, so a callback that
            // comes too early is caught.
            EXPECT_EQ(allArrived, 0);
            frames(1);
            ++framesToArrive;
        }
        EXPECT_EQ(allArrived, 1);
        EXPECT_GE(framesToArrive, 24) << "the fastest drop lasts 0.4 s";
        // 0.4 s and 0.65 s make 1.05 s, or 63 frames at 60 a second; one more is allowed for
        // rounding.
        EXPECT_LE(framesToArrive, 64) << "the slowest waits 0.4 s and drops 0.65 s";
        // Frames go on well past the last landing to show that the callback does not come a second
        // time.
        wait(2);
        EXPECT_EQ(allArrived, 1);
        EXPECT_EQ(row->getArrivedCount(), ResultUIButtonLayer::kButtonCount);
        row->removeFromParent();
    }
}

TEST_F(ResultUIButtonLayerTest, TheDirectButtonsCallTheirActions)
{
    makeRow()->showButtons();
    // 90 frames, beyond the 63 of the slowest drop, so each button has a landed point to tap.
    wait(1.5f);
    tap(pointOf(ResultUIButtonLayer::kOptions));
    tap(pointOf(ResultUIButtonLayer::kLeaderboard));
    tap(pointOf(ResultUIButtonLayer::kReplay));
    EXPECT_EQ(pressed, (std::vector<std::string>{"options", "leaderboard", "replay"}));
}

TEST_F(ResultUIButtonLayerTest, ShareOffersTheRunVideoFirstWhereARunCanBeRecorded)
{
    struct Case {
        const char* what;
        int performance;
        bool withdrawn;
        // Empty where the first press merely reveals the video button and calls no action.
        std::vector<std::string> afterFirstPress;
        bool videoOffered;
    };
    const Case cases[] = {
        {"a phone that records", 2, false, {}, true},
        {"a phone that cannot record", 1, false, {"share score"}, false},
        {"the vending machine was opened", 2, true, {"share score"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        // Set before the row is made, so the row has the case's device from the start.
        UserInfo().devicePerformance = c.performance;
        makeRow();
        // Withdrawn before the buttons drop; on a device that can record, the first press then
        // shares the score directly.
        if (c.withdrawn) row->withdrawRunVideo();
        row->showButtons();
        wait(1.5f);
        // The recorded sounds pile up over the cases, so the click is measured against the count
        // just before the tap.
        const int clicks = soundCount("button.ogg");
        tap(pointOf(ResultUIButtonLayer::kShare));
        EXPECT_EQ(soundCount("button.ogg"), clicks + 1);
        EXPECT_EQ(pressed, c.afterFirstPress);
        EXPECT_EQ(row->getShareVideoMenu()->isVisible(), c.videoOffered);
        if (c.videoOffered) {
            EXPECT_EQ(row->getButton(ResultUIButtonLayer::kShare)->getTag(),
                      ResultUIButtonLayer::kShareOffered);
            const engine::Vec2 video = middleOf(row->getShareVideoButton());
            EXPECT_GT(video.y, pointOf(ResultUIButtonLayer::kShare).y) << "above the share button";
            // Choosing the video does not put the share button back to its first step, so the next
            // press on it shares the score instead of revealing the video again.
            tap(video);
            EXPECT_EQ(pressed, std::vector<std::string>{"share video"});
            tap(pointOf(ResultUIButtonLayer::kShare));
            EXPECT_EQ(pressed, (std::vector<std::string>{"share video", "share score"}));
            // The reset comes from the score callback set up in makeRow, which calls
            // resetShareButton; it hides the video button and restores the plain tag.
            EXPECT_FALSE(row->getShareVideoMenu()->isVisible()) << "sharing the score starts over";
            EXPECT_EQ(row->getButton(ResultUIButtonLayer::kShare)->getTag(),
                      ResultUIButtonLayer::kSharePlain);
        }
        row->removeFromParent();
    }
}

} // namespace
