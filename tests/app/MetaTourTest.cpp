// The built-in player's visits to the meta screens: when they come, what they press, and that they
// always end, on a run it can only look at.
#include "frontends/MetaTour.h"
#include "frontends/AutoPlayer.h"

#include "game/play/PlayScene.h"
#include "game/play/RunView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gillwick;

// A title or result screen with meta screens that open and close as the presses say.
class MenuRun : public RunView {
public:
    int state = kStateTitle;
    bool titleTap = true;
    bool replay = false;
    bool offer = false;
    int open = 0;       // how many meta screens lie open
    bool stuck = false; // the back key closes nothing

    int getGameState() const override { return state; }
    bool isRunOver() const override { return false; }
    bool isWaitingForTitleTap() const override { return titleTap; }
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
    bool getReplayPoint(engine::Vec2& at) const override
    {
        at = {500, 100};
        return replay && open == 0;
    }
    bool getOfferPoint(engine::Vec2& at) const override
    {
        at = {320, 480};
        return offer;
    }
    bool getMetaPoint(int target, engine::Vec2& at) const override
    {
        at = {static_cast<float>(target * 100), 10};
        switch (target) {
        case kMetaPosterButton: return state == kStateTitle && open == 0;
        case kMetaOptionsButton: return state == kStateResult && open == 0;
        default: return open > 0;
        }
    }
    bool isMetaScreenOpen() const override { return open > 0; }

    // Applies a press as the game would, and names it.
    std::string press(const AutoMove& move)
    {
        if (move.kind == AutoMove::Kind::Back) {
            if (!stuck && open > 0) --open;
            return "back";
        }
        const int target = static_cast<int>(move.at.x / 100);
        if (move.at.y == 10 && target <= kMetaCreditsButton) {
            ++open;
            return "meta " + std::to_string(target);
        }
        return "tap";
    }
};

const engine::Vec2 kCentre{320, 568};

// What the player presses over `seconds` of frames from `start`, and when.
std::vector<std::string> play(AutoPlayer& player, MenuRun& run, double start, double seconds)
{
    std::vector<std::string> presses;
    for (double t = start; t < start + seconds; t += 1.0 / 60) {
        if (auto move = player.decideMove(run, t, kCentre)) {
            presses.push_back(run.press(*move));
            if (presses.back() == "tap") break; // the title or the replay: this screen is done
        }
    }
    return presses;
}

TEST(MetaTour, EveryThirdTitleFromTheSecondVisitsTheAchievementPages)
{
    AutoPlayer player;
    MenuRun run;
    std::vector<std::vector<std::string>> titles;
    double t = 0;
    for (int title = 1; title <= 5; ++title) {
        run.state = kStateTitle;
        titles.push_back(play(player, run, t, 20));
        run.state = kStateRunning;
        player.decideMove(run, t + 20, kCentre);
        t += 30;
    }
    const std::vector<std::string> plain{"tap"};
    // The pages, a slot (a poster or a tooltip: two screens), then back until none is open.
    const std::vector<std::string> visit{"meta 0", "meta 1", "back", "back", "tap"};
    EXPECT_EQ(titles, (std::vector<std::vector<std::string>>{plain, visit, plain, plain, visit}));
}

TEST(MetaTour, AResultVisitWaitsForTheOffersAndTheLandedButtons)
{
    AutoPlayer player;
    MenuRun run;
    double t = 0;
    for (int result = 1; result <= 3; ++result) {
        run.state = kStateRunning;
        player.decideMove(run, t, kCentre);
        run.state = kStateResult;
        run.replay = false;
        run.offer = false;
        t += 1;
        if (result < 3) {
            run.replay = true;
            EXPECT_EQ(play(player, run, t, 20), (std::vector<std::string>{"tap"})) << result;
            t += 30;
            continue;
        }
        // Buttons still falling: nothing.
        EXPECT_TRUE(play(player, run, t, 3).empty());
        t += 3;
        // An offer first: it is taken (three times at most), the visit after it.
        run.replay = true;
        run.offer = true;
        EXPECT_EQ(play(player, run, t, 1.5), (std::vector<std::string>{"tap"}));
        t += 1.5;
        run.offer = false;
        EXPECT_EQ(play(player, run, t, 20),
                  (std::vector<std::string>{"meta 2", "meta 3", "back", "back", "tap"}));
    }
}

TEST(MetaTour, AScreenThatWillNotCloseIsLeftAfterAFewPresses)
{
    AutoPlayer player;
    MenuRun run;
    play(player, run, 0, 20);
    run.state = kStateRunning;
    player.decideMove(run, 20, kCentre);
    run.state = kStateTitle;
    run.stuck = true;
    const std::vector<std::string> presses = play(player, run, 30, 30);
    ASSERT_EQ(presses.size(), 2u + MetaTour::kMaxBacks + 1);
    EXPECT_EQ(presses.back(), "tap");
}

TEST(MetaTour, ANewSceneEndsAVisit)
{
    MetaTour tour;
    MenuRun run;
    EXPECT_FALSE(tour.next(run, 0, false)); // the first title
    run.state = kStateRunning;
    tour.next(run, 1, false);
    run.state = kStateTitle;
    ASSERT_TRUE(tour.next(run, 2, false));
    EXPECT_TRUE(tour.isVisiting());
    run.state = kStateIntro;
    EXPECT_FALSE(tour.next(run, 2.5, false));
    EXPECT_FALSE(tour.isVisiting());
}

} // namespace
