// The built-in player's visits to the skin selection: when they come, how it drags the strip to an
// item it can choose and chooses it, and that a visit always ends, on a run it can only look at.
#include "frontends/AutoPlayer.h"
#include "frontends/SkinTour.h"

#include "game/play/PlayScene.h"
#include "game/play/RunView.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace gillwick;

const engine::Vec2 kSkinButtonAt{150, 66};
const engine::Vec2 kSelectAt{320, 227};
const engine::Vec2 kStripAt{320, 568};
const engine::Vec2 kCentre{320, 568};

// A title whose skin selection opens, scrolls and chooses as the presses say.
class SkinRun : public RunView {
public:
    int state = kStateTitle;
    int worn = 1;   // the item worn now
    int item = -1;  // the centred item while the selection is open
    std::set<int> choosable{0, 1, 62};
    int chosen = -1;
    bool stuckOnLocked = false; // every drag ends one item short, on an item that cannot be chosen

    int getGameState() const override { return state; }
    bool isRunOver() const override { return false; }
    bool isWaitingForTitleTap() const override { return state == kStateTitle && item < 0; }
    float getFishDegrees() const override { return 0; }
    int getFishLaps() const override { return 0; }
    float getSpeed() const override { return 0; }
    float getLapSpeed() const override { return 0; }
    float getNextJumpDuration() const override { return 0.5f; }
    bool isBlinking() const override { return false; }
    int getZovuvuStatus() const override { return kStatusNone; }
    int getObstaclesAhead(TrackObject*, int) const override { return 0; }
    bool isCapsuleWaiting() const override { return false; }
    float getCapsuleDegrees() const override { return 0; }
    bool getReplayPoint(engine::Vec2&) const override { return false; }
    bool getOfferPoint(engine::Vec2&) const override { return false; }
    bool getSkinPoint(int target, engine::Vec2& at) const override
    {
        switch (target) {
        case kSkinButton: at = kSkinButtonAt; return state == kStateTitle && item < 0;
        case kSkinSelectButton: at = kSelectAt; return item >= 0 && choosable.count(item) != 0;
        case kSkinStripCentre: at = kStripAt; return item >= 0;
        default: return false;
        }
    }
    int getSkinSelectionItem() const override { return item; }
    bool isSkinItemChoosable(int i) const override { return item >= 0 && choosable.count(i) != 0; }

    // Applies a press as the game would, and names it.
    std::string press(const AutoMove& move)
    {
        switch (move.kind) {
        case AutoMove::Kind::Back:
            item = -1;
            return "back";
        case AutoMove::Kind::Drag: {
            const float dx = move.to.x - move.at.x;
            // An even pace under the fling speed: the strip stops where the finger does.
            EXPECT_LE(std::fabs(dx) / (move.seconds * 60), SkinTour::kDragStep + 1e-3);
            int items = static_cast<int>(std::lround(-dx / ZovuvuSelectionLayer::kItemSpacing));
            if (stuckOnLocked) items -= items > 0 ? 1 : -1;
            item = std::clamp(item + items, 0, 62);
            if (stuckOnLocked) choosable.erase(item);
            return "drag to " + std::to_string(item);
        }
        case AutoMove::Kind::Tap:
            if (move.at == kSkinButtonAt && item < 0) {
                item = worn;
                return "open";
            }
            if (move.at == kSelectAt && item >= 0) {
                chosen = worn = item;
                item = -1; // the scene is replayed: a new title
                return "choose " + std::to_string(chosen);
            }
            return "tap";
        }
        return "";
    }
};

// What the player presses over `seconds` of frames from `start`.
std::vector<std::string> play(AutoPlayer& player, SkinRun& run, double start, double seconds)
{
    std::vector<std::string> presses;
    for (double t = start; t < start + seconds; t += 1.0 / 60) {
        if (auto move = player.decideMove(run, t, kCentre)) {
            presses.push_back(run.press(*move));
            if (presses.back() == "tap") break; // the title tap: the run starts
        }
    }
    return presses;
}

// Enters the title anew (the last screen was left some other way).
void newTitle(SkinRun& run)
{
    run.state = kStateIntro;
    run.item = -1;
}

TEST(SkinTour, EveryThirdTitleDragsToAnotherChoosableItemAndChoosesIt)
{
    AutoPlayer player;
    SkinRun run;
    double t = 0;
    for (int title = 1; title <= 2; ++title) {
        SCOPED_TRACE(title);
        run.state = kStateTitle;
        EXPECT_EQ(play(player, run, t, 5), std::vector<std::string>{"tap"}) << "a plain title";
        newTitle(run);
        player.decideMove(run, t += 5, kCentre);
    }
    run.state = kStateTitle;
    const std::vector<std::string> presses = play(player, run, t += 5, 30);
    ASSERT_GE(presses.size(), 3u);
    EXPECT_EQ(presses[0], "open");
    EXPECT_EQ(presses[1].rfind("drag to ", 0), 0u) << presses[1];
    EXPECT_EQ(presses[2], "choose " + std::to_string(run.chosen));
    EXPECT_NE(run.chosen, 1) << "another item than the one worn";
    EXPECT_TRUE(run.chosen == 0 || run.chosen == 62) << run.chosen;
    // The replayed scene's title is a plain one.
    EXPECT_EQ(presses.back(), "tap");
}

TEST(SkinTour, AStripThatStopsOnItemsItCannotChooseIsLeftWithTheBackKey)
{
    SkinTour tour;
    SkinRun run;
    run.stuckOnLocked = true;
    run.choosable = {1, 30};
    std::vector<std::string> presses;
    for (int title = 0; title < 3; ++title) {
        newTitle(run);
        tour.next(run, title);
        run.state = kStateTitle;
        for (double t = title + 0.1; t < title + 0.9; t += 1.0 / 60)
            if (auto move = tour.next(run, t)) presses.push_back(run.press(*move));
    }
    for (double t = 3; t < 60 && tour.isVisiting(); t += 1.0 / 60)
        if (auto move = tour.next(run, t)) presses.push_back(run.press(*move));
    EXPECT_FALSE(tour.isVisiting());
    ASSERT_EQ(presses.size(), 2u + SkinTour::kMaxDrags);
    EXPECT_EQ(presses.front(), "open");
    EXPECT_EQ(presses.back(), "back");
    EXPECT_EQ(run.chosen, -1);
}

TEST(SkinTour, ANewSceneEndsAVisit)
{
    SkinTour tour;
    SkinRun run;
    for (int title = 0; title < 2; ++title) {
        run.state = kStateTitle;
        EXPECT_FALSE(tour.next(run, title));
        newTitle(run);
        tour.next(run, title + 0.5);
    }
    run.state = kStateTitle;
    auto move = tour.next(run, 10);
    ASSERT_TRUE(move);
    run.press(*move);
    EXPECT_TRUE(tour.isVisiting());
    run.state = kStateIntro; // the scene moved on meanwhile
    EXPECT_FALSE(tour.next(run, 10.1));
    EXPECT_FALSE(tour.isVisiting());
}

} // namespace
