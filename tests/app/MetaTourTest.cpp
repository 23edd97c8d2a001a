// The built-in player's visits to the meta screens: when they come, what they press, and that they
// always end, on a run it can only look at.
#include "frontends/MetaTour.h"
#include "frontends/AutoPlayer.h"

#include "game/play/PlayScene.h"
#include "game/play/RunView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gillwick;

// A title or result screen whose meta screens open, change and close as the presses say: the
// pages (page 0 has an unlocked slot, the others none), a poster with its overlay, the options with
// their switches, the credits whose fish shows `fishAfter` seconds after they open, the tutorial.
class MenuRun : public RunView {
public:
    int state = kStateTitle;
    bool titleTap = true;
    bool replay = false;
    bool offer = false;
    bool stuck = false; // the back key closes nothing
    double fishAfter = 26;
    double now = 0;

    bool pages = false;
    int page = 0;
    bool poster = false;
    bool overlay = false;
    int titlePoster = 0;
    bool options = false;
    int sound = 0, reminders = 0; // switch states
    bool credits = false;
    double creditsAt = 0;
    bool fishFound = false;
    bool tutorial = false;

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
        return replay && !isMetaScreenOpen();
    }
    bool getOfferPoint(engine::Vec2& at) const override
    {
        at = {320, 480};
        return offer;
    }
    bool getMetaPoint(int target, engine::Vec2& at) const override
    {
        at = {static_cast<float>(target * 100 + 50), 10};
        switch (target) {
        case kMetaPosterButton: return state == kStateTitle && !isMetaScreenOpen();
        case kMetaSlot:
        case kMetaLockedSlot: return pages && !poster;
        case kMetaPageSwipeFrom:
        case kMetaPageSwipeTo: return pages && !poster && page < 3;
        case kMetaPoster: return poster;
        case kMetaPosterTitle: return poster && overlay;
        case kMetaOptionsButton: return state == kStateResult && !isMetaScreenOpen();
        case kMetaCreditsButton:
        case kMetaSoundSwitch:
        case kMetaNotificationSwitch:
        case kMetaTutorialButton: return options;
        case kMetaHiddenFish: return credits && now - creditsAt >= fishAfter;
        default: return false;
        }
    }
    bool isMetaScreenOpen() const override { return pages || options || credits || tutorial; }

    // Applies a press as the game would, and names it.
    std::string press(const AutoMove& move)
    {
        if (move.kind == AutoMove::Kind::Back) {
            if (stuck) return "back";
            if (tutorial || credits) {
                tutorial = credits = false;
                options = true;
            } else if (poster) {
                poster = false;
            } else {
                pages = options = false;
            }
            return "back";
        }
        const int target = static_cast<int>(move.at.x / 100);
        engine::Vec2 expected;
        if (move.at.y != 10 || !getMetaPoint(target, expected)) return "tap";
        if (move.kind == AutoMove::Kind::Drag) {
            engine::Vec2 end;
            EXPECT_EQ(target, kMetaPageSwipeFrom);
            EXPECT_TRUE(getMetaPoint(kMetaPageSwipeTo, end));
            EXPECT_EQ(move.to, end);
            ++page;
            return "swipe";
        }
        switch (target) {
        case kMetaPosterButton: pages = true; return "pages";
        case kMetaSlot:
            if (page > 0) return "tooltip";
            poster = overlay = true;
            return "poster";
        case kMetaLockedSlot: return "locked tooltip";
        case kMetaPoster: overlay = !overlay; return overlay ? "overlay" : "bare";
        case kMetaPosterTitle: titlePoster = 1; return "title";
        case kMetaOptionsButton: options = true; return "options";
        case kMetaCreditsButton:
            options = false;
            credits = true;
            creditsAt = now;
            return "credits";
        case kMetaHiddenFish: fishFound = true; return "fish";
        case kMetaSoundSwitch: sound = 1 - sound; return "sound";
        case kMetaNotificationSwitch: reminders = 1 - reminders; return "reminders";
        case kMetaTutorialButton:
            options = false;
            tutorial = true;
            return "tutorial";
        default: return "?";
        }
    }
};

const engine::Vec2 kCentre{320, 568};

// What the player presses over `seconds` of frames from `start`, and when.
std::vector<std::string> play(AutoPlayer& player, MenuRun& run, double start, double seconds)
{
    std::vector<std::string> presses;
    for (double t = start; t < start + seconds; t += 1.0 / 60) {
        run.now = t;
        if (auto move = player.decideMove(run, t, kCentre)) {
            presses.push_back(run.press(*move));
            if (presses.back() == "tap") break; // the title or the replay: this screen is done
        }
    }
    return presses;
}

using Presses = std::vector<std::string>;

TEST(MetaTour, EveryThirdTitleFromTheSecondVisitsTheAchievementPages)
{
    AutoPlayer player;
    MenuRun run;
    std::vector<Presses> titles;
    double t = 0;
    for (int title = 1; title <= 11; ++title) {
        run.state = kStateTitle;
        run.page = 0;
        titles.push_back(play(player, run, t, 30));
        EXPECT_FALSE(run.isMetaScreenOpen()) << title;
        run.state = kStateRunning;
        player.decideMove(run, t + 30, kCentre);
        t += 40;
    }
    const Presses plain{"tap"};
    // The first visit: page 0's unlocked slot, its poster bare and dressed, chosen for the title,
    // then back out of the poster and the pages.
    const Presses first{"pages", "poster", "bare", "overlay", "title", "back", "back", "tap"};
    // The next swipes to page 1, whose slots are all locked: the first explains itself.
    const Presses second{"pages", "swipe", "tooltip", "back", "tap"};
    // The two after those ask for a locked slot, on page 0 and then on page 1.
    const Presses third{"pages", "locked tooltip", "back", "tap"};
    const Presses fourth{"pages", "swipe", "locked tooltip", "back", "tap"};
    EXPECT_EQ(titles, (std::vector<Presses>{plain, first, plain, plain, second, plain, plain, third, plain,
                                            plain, fourth}));
    EXPECT_EQ(run.titlePoster, 1);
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
            EXPECT_EQ(play(player, run, t, 20), (Presses{"tap"})) << result;
            t += 30;
            continue;
        }
        // Buttons still falling: nothing.
        EXPECT_TRUE(play(player, run, t, 3).empty());
        t += 3;
        // An offer first: it is taken (three times at most), the visit after it.
        run.replay = true;
        run.offer = true;
        EXPECT_EQ(play(player, run, t, 1.5), (Presses{"tap"}));
        t += 1.5;
        run.offer = false;
        // The credits roll until their fish shows; it is tapped, then back to the options and out.
        EXPECT_EQ(play(player, run, t, 60), (Presses{"options", "credits", "fish", "back", "back", "tap"}));
        EXPECT_TRUE(run.fishFound);
    }
}

TEST(MetaTour, ResultVisitsTakeTheCreditsTheSwitchesAndTheTutorialInTurn)
{
    AutoPlayer player;
    MenuRun run;
    run.replay = true;
    std::vector<Presses> visits;
    double t = 0;
    for (int result = 1; result <= 9; ++result) {
        run.state = kStateRunning;
        player.decideMove(run, t, kCentre);
        run.state = kStateResult;
        const Presses presses = play(player, run, t + 1, 60);
        EXPECT_FALSE(run.isMetaScreenOpen()) << result;
        if (result % MetaTour::kEvery == 0) visits.push_back(presses);
        t += 70;
    }
    EXPECT_EQ(visits, (std::vector<Presses>{
                          {"options", "credits", "fish", "back", "back", "tap"},
                          {"options", "sound", "sound", "reminders", "reminders", "back", "tap"},
                          {"options", "tutorial", "back", "back", "tap"},
                      }));
    // Each switch went there and back.
    EXPECT_EQ(run.sound, 0);
    EXPECT_EQ(run.reminders, 0);
}

TEST(MetaTour, ACreditsFishThatNeverShowsIsGivenUpOn)
{
    AutoPlayer player;
    MenuRun run;
    run.replay = true;
    run.fishAfter = 1e9;
    double t = 0;
    for (int result = 1; result <= 2; ++result) {
        run.state = kStateRunning;
        player.decideMove(run, t, kCentre);
        run.state = kStateResult;
        play(player, run, t + 1, 60);
        t += 70;
    }
    run.state = kStateRunning;
    player.decideMove(run, t, kCentre);
    run.state = kStateResult;
    EXPECT_EQ(play(player, run, t + 1, MetaTour::kFishPatience + 10),
              (Presses{"options", "credits", "back", "back", "tap"}));
    EXPECT_FALSE(run.fishFound);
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
    const Presses presses = play(player, run, 30, 30);
    // The pages and the poster's four presses, the backs that close nothing, then the title.
    ASSERT_EQ(presses.size(), 5u + MetaTour::kMaxBacks + 1);
    EXPECT_EQ(std::count(presses.begin(), presses.end(), "back"), MetaTour::kMaxBacks);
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
