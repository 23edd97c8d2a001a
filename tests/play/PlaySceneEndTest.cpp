// Crashes and what absorbs them, the two ways a run ends, what the end writes into the player
// record (and that it is stored only when the application goes to the background), the sounds of
// a scripted run, and the way from the result to the next run.
#include "PlaySceneTestSupport.h"

#include "game/app/AppDelegate.h"
#include "game/data/SharedTables.h"
#include "game/play/BallLayer.h"
#include "game/play/RunLog.h"
#include "game/play/RunSpeed.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"
#include "game/ui/hub/ResultMainLayer.h"

#include "engine/core/TransitionFade.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/play/ScoreLayer.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace gillwick;

// Drives whole runs to a crash or an end and checks what the scene, the hub, the player record,
// the run log and the sounds show afterwards. The tests mostly start a run, let it meet a trap or
// move Zirur close behind the fish, and step on until the expected state is reached. Many events
// are recognised by their sound: the started files are turned back into effect numbers, and a
// crash is seen as a growing count. The player record and the run log outlast a scene, so tests
// that build several reset what they compare before each build.
class PlaySceneEndTest : public playtest::PlaySceneFixture {
protected:
    // The effect numbers among the sounds started so far, in order.
    std::vector<int> effects() const
    {
        // Turns each started file back into its number in kSoundEffectFiles by the ending of its
        // path. Files outside that table, such as the music, leave no entry, and the order of
        // playing is kept.
        std::vector<int> out;
        for (const std::string& path : playedFiles()) {
            for (int e = 0; e < kSoundEffectCount; ++e) {
                const std::string file = kSoundEffectFiles[static_cast<std::size_t>(e)];
                // The size test must come first, as the unsigned subtraction would wrap round for
                // a path shorter than the name.
                if (path.size() >= file.size() &&
                    path.compare(path.size() - file.size(), file.size(), file) == 0) {
                    out.push_back(e);
                }
            }
        }
        return out;
    }
    // Runs without jumping until the fish meets its next trap (true) or `limit` frames pass.
    bool runIntoTheNextTrap(int limit = 600)
    {
        // Crash and shield crash are added together, so a trap absorbed by the shield ends the
        // wait too. A trap passed while blinking sounds neither and does not.
        const int crashes = effectCount(kSoundCrash) + effectCount(kSoundShieldCrash);
        return until([&] { return effectCount(kSoundCrash) + effectCount(kSoundShieldCrash) > crashes; },
                     limit);
    }
    int effectCount(int e) const
    {
        const auto all = effects();
        return static_cast<int>(std::count(all.begin(), all.end(), e));
    }
    // Moves Zirur to `behind` degrees behind the fish on its lap.
    void bringZirurTo(float behind)
    {
        // setNextBg takes an advance in radians, not a position. With the fish at 100 degrees,
        // Zirur at 20 and behind 3, he advances by 77 and stands at 97.
        const float d = fish()->getTrackDegrees() - zirur()->getDegrees() - behind;
        zirur()->setNextBg(d * kDegreesToRadians, false);
    }
    // The counters are numbered from 8 and the array from 0, so counter 8 is entry 0 and counter
    // 14 is entry 6.
    int deaths(int counter) const { return UserInfo().deathCounts[static_cast<std::size_t>(counter - 8)]; }
};

TEST_F(PlaySceneEndTest, ACrashStopsTheFishResetsTheComboAndBlinksForTwoSeconds)
{
    build();
    ASSERT_TRUE(startRun());
    // Raises the combo to five, so that the fall to 1 after the crash can be seen.
    play->setToMaxCombo(0);
    ASSERT_TRUE(runIntoTheNextTrap());
    EXPECT_FLOAT_EQ(play->getSpeed(), 0);
    EXPECT_EQ(play->getCombo(), 1);
    EXPECT_EQ(hub()->getShownCombo(), 1);
    EXPECT_TRUE(play->isBlinking());
    EXPECT_EQ(fish()->getCurrentAnimation(), kAnimationCrash);
    EXPECT_EQ(effectCount(kSoundScoreReset), 0) << "a combo of five is no maximum";
    // The blink lasts 120 frames, two seconds: still on after 119, over after two more.
    frames(119);
    EXPECT_TRUE(play->isBlinking());
    frames(2);
    EXPECT_FALSE(play->isBlinking());
    // The blink switches the fish's visibility, so it must not end on a hidden frame.
    EXPECT_TRUE(fish()->isVisible());
}

TEST_F(PlaySceneEndTest, TheCrashsBlinkWaitsUnderThePause)
{
    build();
    ASSERT_TRUE(startRun());
    ASSERT_TRUE(runIntoTheNextTrap());
    // Uses up 30 of the blink's 120 frames before the pause.
    frames(30);
    hub()->pauseGame(nullptr);
    // Whether the fish is shown at the moment of the pause depends on the blink, so later frames
    // are compared with that and not with a fixed value.
    const bool shown = fish()->isVisible();
    int changes = 0;
    // 180 frames are longer than the whole blink, so a blink that went on under the pause would be
    // over by the end of the loop.
    for (int i = 0; i < 180; ++i) {
        frame();
        if (fish()->isVisible() != shown) ++changes;
    }
    EXPECT_EQ(changes, 0) << "the fish stands still under the pause screen";
    EXPECT_TRUE(play->isBlinking()) << "the two seconds of safety wait for the run";
    hub()->resumeGame(nullptr);
    // 30 frames before the pause and 85 now make 115, short of 120; ten more make 125.
    frames(85);
    EXPECT_TRUE(play->isBlinking());
    frames(10);
    EXPECT_FALSE(play->isBlinking());
}

TEST_F(PlaySceneEndTest, ARunThatHasEndedIsNotPaused)
{
    struct Case {
        const char* name;
        std::function<void()> pause;
    };
    // Each way of pausing gets a scene of its own, as the run before it has ended.
    const Case cases[] = {{"the pause button", [this] { hub()->pauseGame(nullptr); }},
                          {"the back key", [this] { backKey(); }},
                          {"the background", [this] { play->enterBackgroundPause(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        ASSERT_TRUE(startRun());
        frames(20);
        // Three degrees behind is close enough for Zirur to catch the fish in the next frame.
        bringZirurTo(3);
        frame();
        ASSERT_TRUE(play->isRunOver());
        frames(10); // the outro has begun
        c.pause();
        EXPECT_NE(play->getGameState(), kStatePaused);
        EXPECT_FALSE(hub()->isPauseScreenUp());
        EXPECT_FALSE(hub()->getPauseLayer());
        // The refused pause must not hold up the outro either: the result still has to come.
        EXPECT_TRUE(until([this] { return play->getGameState() == kStateResult; }, 600));
    }
}

TEST_F(PlaySceneEndTest, ABlinkingFishPassesThroughATrapThatStaysStandingButInert)
{
    build();
    ASSERT_TRUE(startRun());
    // The blink lasts only two seconds, so it is started close to the trap. From 150 to 190
    // degrees takes about one second at a pace of 40.
    ASSERT_TRUE(until([this] { return fish()->getTrackDegrees() > 150; }, 600));
    play->setZovuvuBlink();
    const int crashes = effectCount(kSoundCrash);
    // The first trap (180 degrees) comes within the blink.
    ASSERT_TRUE(until([this] { return fish()->getTrackDegrees() > 190; }, 600));
    EXPECT_EQ(effectCount(kSoundCrash), crashes);
    Obstacle* trap = nullptr;
    // Looks for the trap by its exact angle, up to and including the cursor's entry, and keeps the
    // last match.
    for (int i = 0; i <= play->getObstacleLayer()->getCursor(); ++i) {
        Obstacle* o = play->getObstacleLayer()->getObstacle(i);
        if (o->getTrackDegrees() == 180) trap = o;
    }
    ASSERT_TRUE(trap);
    // The trap counts as met although no crash sounded, and it must keep its kind and stay
    // visible.
    EXPECT_TRUE(trap->isCollided());
    EXPECT_EQ(trap->getKind(), kObstacleTrap);
    EXPECT_TRUE(trap->isVisible());
    // A crash would have set the speed to 0, so a speed above 30 shows the fish was not stopped.
    EXPECT_GT(play->getSpeed(), 30);
}

TEST_F(PlaySceneEndTest, TheShieldAbsorbsExactlyOneCrash)
{
    build();
    ASSERT_TRUE(startRun());
    play->setZovuvuBoosted(kObjectShield);
    play->setToMaxCombo(0);
    // Waits for the settled pace of 40, so that the same value after the absorbed crash means the
    // fish lost no speed.
    ASSERT_TRUE(until([this] { return play->getSpeed() == 40; }, 600));
    ASSERT_TRUE(runIntoTheNextTrap());
    EXPECT_EQ(effectCount(kSoundShieldCrash), 1);
    EXPECT_EQ(effectCount(kSoundCrash), 0);
    EXPECT_EQ(play->getShieldState(), kShieldDown);
    EXPECT_FLOAT_EQ(play->getSpeed(), 40);
    EXPECT_EQ(play->getCombo(), 5);
    EXPECT_FALSE(play->isBlinking());
    // The same helper ends on either sound, so the counts checked next tell which of the two it
    // was.
    ASSERT_TRUE(runIntoTheNextTrap());
    EXPECT_EQ(effectCount(kSoundCrash), 1) << "the next trap crashes";
    EXPECT_FLOAT_EQ(play->getSpeed(), 0);
    EXPECT_EQ(play->getCombo(), 1);
}

TEST_F(PlaySceneEndTest, ACrashAtTheMaximumComboAlsoSoundsTheComboLost)
{
    build();
    ASSERT_TRUE(startRun());
    play->setZovuvuBoosted(kObjectScore);
    // The score booster is the way to a combo of 6, one above what setToMaxCombo gives; only
    // losing this one sounds the reset.
    ASSERT_EQ(play->getCombo(), 6);
    ASSERT_TRUE(runIntoTheNextTrap());
    EXPECT_EQ(effectCount(kSoundScoreReset), 1);
    EXPECT_EQ(play->getCombo(), 1);
    EXPECT_EQ(hub()->getComboLabel()->getColor(), engine::Color3B::white());
}

TEST_F(PlaySceneEndTest, UnderFeverTrapsAreSmashedWithoutSlowingTheFish)
{
    build();
    ASSERT_TRUE(startRun());
    play->setZovuvuBoosted(kObjectFever);
    // Kept to know how many sounds came earlier; only those after that position are searched
    // below.
    const std::vector<int> before = effects();
    ASSERT_TRUE(until([this] { return fish()->getTrackDegrees() > 190; }, 600));
    const std::vector<int> after = effects();
    // The smash has three sounds with consecutive numbers, and any of them may play. Exactly one
    // must, for the single trap at 180 degrees.
    EXPECT_EQ(std::count_if(after.begin() + static_cast<long>(before.size()), after.end(),
                            [](int e) { return e >= kSoundSpikeCrash1 && e <= kSoundSpikeCrash1 + 2; }),
              1);
    EXPECT_EQ(effectCount(kSoundCrash), 0);
    EXPECT_FLOAT_EQ(play->getSpeed(), 300);
}

TEST_F(PlaySceneEndTest, CaughtByZirurOrRunningIntoHisColourEachCountsItsDeath)
{
    struct Case {
        const char* name;
        int skin;
        bool caught;
        bool inTheAir;
        std::vector<int> counters; // the death counters that grow
    };
    // Across the rows 14 grows with every death, 11 when caught, 12 with the colour and 13 in the
    // air. Counter 8 grows only for a fish caught with skin 0.
    const Case cases[] = {
        {"caught", 0, true, false, {8, 11, 14}}, // Zirur paints palette entry 0
        {"caught in the air", 0, true, true, {8, 11, 13, 14}},
        {"caught, no palette counter", 42, true, false, {11, 14}}, // entries 9, 10, 11
        {"colour", 0, false, false, {12, 14}},
        {"colour in the air", 0, false, true, {12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record outlives the scene, so each case starts from a fresh one. The flags and the
        // skin are set after init, which would otherwise wipe them.
        UserInfo().init();
        UserInfo().tutorialSeen = true;
        UserInfo().unlockSkinAt(c.skin);
        UserInfo().selectedSkin = c.skin + 1;
        // Emptied so that the single run found below is this case's own.
        RunLog::getInstance().clear();
        build();
        ASSERT_TRUE(startRun());
        frames(20);
        // A copy, so the growth is measured from just before the death.
        const auto before = UserInfo().deathCounts;
        if (c.inTheAir) {
            tap();
            // Three frames are 0.05 s, far less than the shortest jump of 0.3 s, so the fish is
            // still in the air.
            frames(3);
            ASSERT_EQ(play->getGameState(), kStateInTheAir);
        }
        if (c.caught) {
            bringZirurTo(3);
        } else {
            // 60 degrees is too far for Zirur to catch the fish, so the end can only come from the
            // colour given next.
            bringZirurTo(60);
            fish()->setType(zirur()->getCurrentColor());
        }
        frame();
        ASSERT_TRUE(play->isRunOver());
        // All seven counters are checked, so one that grows without belonging to the death fails
        // as well.
        for (int counter = 8; counter <= 14; ++counter) {
            const bool grows = std::find(c.counters.begin(), c.counters.end(), counter) != c.counters.end();
            EXPECT_EQ(deaths(counter) - before[static_cast<std::size_t>(counter - 8)], grows ? 1 : 0)
                << "counter " << counter;
        }
        ASSERT_EQ(RunLog::getInstance().runs().size(), 1u);
        EXPECT_STREQ(RunLog::getInstance().runs()[0].cause, c.caught ? "caught" : "colour");
        // The run ends on its first lap, before any lap is completed.
        EXPECT_EQ(RunLog::getInstance().runs()[0].laps, 0);
    }
}

TEST_F(PlaySceneEndTest, TheEndOfARunWritesItsCountersIntoTheRecord)
{
    struct Case {
        const char* name;
        int bestBefore;
        int reachedBefore;
        int totalBefore;
        int score; // runScore just before the last step
        bool newBest;
        std::vector<int> achievements;
    };
    // The starting values sit just below the thresholds. Four bests become five; 999800 and 500
    // make 1000300, past a million; 9999800 and 500 make 10000300, which unlocks the two lower
    // totals along with the highest.
    const Case cases[] = {
        {"a new best", 100, 0, 0, 500, true, {}},
        {"short of the best", 100000, 0, 0, 500, false, {}},
        {"the fifth best earns its achievement", 10, 4, 0, 500, true, {22}},
        {"a million in all", 0, 0, 999800, 500, true, {12}},
        {"ten million in all", 0, 0, 9999800, 500, true, {12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfo().init();
        UserInfo().tutorialSeen = true;
        UserInfo().bestScore = c.bestBefore;
        UserInfo().bestReachedCount = c.reachedBefore;
        UserInfo().totalScore = c.totalBefore;
        UserInfo().playCount = 7;
        UserInfo().lapHistory = {1, 2, 3, 4, 5};
        build();
        // Taken before the title tap, where the playing time begins.
        const int startWall = static_cast<int>(clock.wallSeconds());
        ASSERT_TRUE(startRun());
        frames(30);
        // Set as late as possible, since the frames of the run add to the score themselves.
        UserInfo().runScore = c.score;
        bringZirurTo(3);
        frame();
        ASSERT_TRUE(play->isRunOver());
        // Read again after the end, because the last frame may have added points to the score set
        // above.
        const int score = UserInfo().runScore;
        EXPECT_EQ(UserInfo().playCount, 8);
        EXPECT_EQ(UserInfo().runsSinceLaunch, 1);
        // The history moves along by one: the oldest entry, 1, drops out and this run's 0 laps
        // joins at the end.
        EXPECT_EQ(UserInfo().lapHistory, (std::array<int, 5>{2, 3, 4, 5, 0}));
        EXPECT_EQ(UserInfo().bestScore, c.newBest ? score : c.bestBefore);
        EXPECT_EQ(UserInfo().bestReachedCount, c.reachedBefore + (c.newBest ? 1 : 0));
        EXPECT_EQ(UserInfo().lastRunReachedBest, c.newBest);
        EXPECT_EQ(UserInfo().totalScore, c.totalBefore + score);
        // All four are checked in every case, so an achievement that comes too early fails too.
        for (int a : {12, 13, 14, 22})
            EXPECT_EQ(UserInfo().isAchievementUnlocked(a),
                      std::find(c.achievements.begin(), c.achievements.end(), a) != c.achievements.end())
                << "achievement " << a;
        // The outro settles and counts the time played since the title tap.
        clock.advance(100);
        frames(30);
        // The 100 seconds are added to the clock without running frames for them. Both readings
        // are cut to whole seconds, hence the tolerance of 1.
        EXPECT_NEAR(UserInfo().playTime, static_cast<int>(clock.wallSeconds()) - startWall, 1);
    }
}

TEST_F(PlaySceneEndTest, AScoreOfZeroEqualToABestOfZeroIsNoBestReached)
{
    build();
    ASSERT_TRUE(startRun());
    UserInfo().runScore = 0;
    // Ends the run without another frame, which could add points and make the score more than
    // zero.
    play->setDied();
    EXPECT_EQ(UserInfo().bestScore, 0);
    EXPECT_EQ(UserInfo().bestReachedCount, 0);
    // Equalling the best sets this flag, while the count of bests reached stays as it was: the two
    // follow different rules.
    EXPECT_TRUE(UserInfo().lastRunReachedBest);
}

TEST_F(PlaySceneEndTest, TheRecordIsStoredAtTheEndOfARunAndWhenTheApplicationGoesToTheBackground)
{
    namespace fs = std::filesystem;
    // The process number in the name keeps test programs running side by side from sharing a file.
    const fs::path store =
        fs::temp_directory_path() / ("gillwick-store-" + std::to_string(getpid()) + ".xml");
    // A file left by an earlier process with the same number would fail the first check.
    fs::remove(store);
    // The path is changed before the scene is built, so that what the run stores goes to this
    // file.
    engine::UserDefault::getInstance().setFilePath(store.string());
    build();
    ASSERT_TRUE(startRun());
    frames(30);
    EXPECT_FALSE(fs::exists(store)) << "a run stores nothing while it lasts";
    bringZirurTo(3);
    frame();
    ASSERT_TRUE(play->isRunOver());
    // A process killed now (a browser tab closed, a phone's game ended) keeps the run.
    EXPECT_TRUE(fs::exists(store)) << "the end of a run stores the record";
    // Removed because the file from the end of the run would otherwise satisfy the check after the
    // background call.
    fs::remove(store);
    frames(120);
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(fs::exists(store));
    fs::remove(store);
}

TEST_F(PlaySceneEndTest, AScriptedRunPlaysItsSoundsInOrder)
{
    build();
    // Drops what was recorded while building, so the list begins with the title tap.
    audio.clear();
    tap(); // the title: button, start
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateRunning; }, 600)); // the fish appears
    frames(10);
    tap(); // a jump and its landing
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateRunning; }, 60));
    ASSERT_TRUE(runIntoTheNextTrap()); // the first trap
    frames(5);
    bringZirurTo(3); // caught
    frame();
    frames(60); // the outro
    std::vector<int> heard = effects();
    // The list is split at fixed positions below, so it must be long enough before it is indexed.
    ASSERT_GE(heard.size(), 9u);
    // The first five sounds, from the tap to the end of the fish's entrance, have a fixed order.
    // The sixth is the jump's landing, which may be any of three, so it is checked by range.
    const std::vector<int> start(heard.begin(), heard.begin() + 5);
    EXPECT_EQ(start, (std::vector<int>{kSoundButton, kSoundGameStart, kSoundZovuvu, kSoundLanding3,
                                       kSoundLanding1}));
    EXPECT_GE(heard[5], kSoundLanding1);
    EXPECT_LE(heard[5], kSoundLanding3) << "one of the three landings";
    const std::vector<int> end(heard.begin() + 6, heard.end());
    // The best score's badge comes with the result layout, before the camera settles.
    EXPECT_EQ(end, (std::vector<int>{kSoundCrash, kSoundGone, kSoundBestScore, kSoundGameOver}));
}

TEST_F(PlaySceneEndTest, TheMusicFadesInToFullVolumeAndOutToAStop)
{
    // As the reload before a new scene does: an earlier case may have left its music on.
    SoundManager::getInstance()->stopBackgroundMusic();
    build();
    tap();
    // Finds the looping sound under music/. The result points into the backend's own list, so only
    // the id is kept from it below.
    auto music = [this]() -> const engine::RecordingAudioBackend::Sound* {
        for (const auto& sound : audio.sounds())
            if (sound.loop && sound.path.find("music/") != std::string::npos) return &sound;
        return nullptr;
    };
    frames(2); // the first step starts the music, the next sets its volume
    ASSERT_NE(music(), nullptr);
    const int id = music()->id;
    float last = audio.getVolume(id);
    EXPECT_LT(last, 0.1f);
    // The volume may stay level for a frame but must not drop during the intro.
    while (play->getGameState() == kStateIntro) {
        frame();
        EXPECT_GE(audio.getVolume(id), last);
        last = audio.getVolume(id);
    }
    EXPECT_EQ(last, 1.0f) << "the fade in ends at exactly 1";
    frames(30);
    bringZirurTo(3);
    frame();
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateResult; }, 120));
    // The fade out starts with the result, so the volume reached by then is what it has to fall
    // from.
    last = audio.getVolume(id);
    int fading = 0;
    // Runs until the sound no longer plays and counts the frames; 120 is the limit should it never
    // stop.
    while (audio.getState(id) == engine::AudioState::Playing && fading < 120) {
        frame();
        ++fading;
        // The frame that stops the music leaves no volume to compare, so the state is asked first.
        if (audio.getState(id) == engine::AudioState::Playing) {
            EXPECT_LT(audio.getVolume(id), last);
            last = audio.getVolume(id);
        }
    }
    // A stopped sound is no longer known to the backend, which reports it as Error.
    EXPECT_EQ(audio.getState(id), engine::AudioState::Error) << "stopped";
    // From 1 at 0.85 a second: 71 steps of 1/60 s, the last one reaching 0.
    EXPECT_NEAR(fading, 71, 1);
}

TEST_F(PlaySceneEndTest, AfterTheRunZirurRunsHisLastLapsAndTheReplayBringsANewScene)
{
    build();
    ASSERT_TRUE(startRun());
    // Half a second of running, so the end comes well after the start.
    frames(30);
    bringZirurTo(3);
    frame();
    ASSERT_TRUE(play->isRunOver());
    EXPECT_EQ(hub()->getUiState(), kUiRun);
    // The state still reads running once the fish has died, so it cannot show that the run is
    // over; the tap must simply do nothing.
    tap();
    EXPECT_EQ(play->getGameState(), kStateRunning) << "no jump after the end";
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateResult; }, 120));
    EXPECT_TRUE(hub()->getScoreLayer()->isVisible());
    EXPECT_FALSE(hub()->getPauseMenu()->isVisible());
    // Zirur finishes his lap, runs one more in light blue, then dies: the result buttons, then the
    // result itself.
    ASSERT_TRUE(until([this] { return hub()->areResultButtonsShown(); }, 60 * 10));
    EXPECT_EQ(hub()->getUiState(), kUiResult);
    EXPECT_FALSE(play->getClockLayer()->isVisible());
    ASSERT_TRUE(until([this] { return hub()->getResultMain()->isVisible(); }, 60 * 5));
    engine::Vec2 at;
    // The replay button's place may not be known at once. The call fills at and returns true when
    // it is.
    ASSERT_TRUE(until([&] { return play->getReplayPoint(at); }, 60));
    // Holding a reference keeps the finished scene alive, so its address cannot be reused by the
    // new one and the comparison below stays valid.
    const engine::RefPtr<engine::Scene> finished(director()->getRunningScene());
    tap(at);
    EXPECT_TRUE(hub()->isReplayPending());
    frame();
    // While it fades, the transition itself is the running scene.
    EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()));
    // The wait ends when the running scene is neither the old one nor the fade and holds a
    // PlayScene under its tag.
    ASSERT_TRUE(until(
        [&finished] {
            engine::Scene* scene = director()->getRunningScene();
            return scene != finished.get() && !dynamic_cast<engine::TransitionFade*>(scene) &&
                   dynamic_cast<PlayScene*>(scene->getChildByTag(PlayScene::kTag));
        },
        60 * 3));
    // The fixture's play still means the finished scene, so the new one is fetched by its tag.
    auto* next = dynamic_cast<PlayScene*>(director()->getRunningScene()->getChildByTag(PlayScene::kTag));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getGameState(), kStateTitle);
}

TEST_F(PlaySceneEndTest, TheBackKeyOnTheResultQuitsOnlyOnceItsButtonsAreThere)
{
    build();
    ASSERT_TRUE(startRun());
    frames(30);
    bringZirurTo(3);
    frame();
    ASSERT_TRUE(until([this] { return play->getGameState() == kStateResult; }, 120));
    backKey();
    frame();
    // With no fade started, the key had no effect, although the result state has already been
    // reached.
    EXPECT_FALSE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()))
        << "Zirur is still running";
    ASSERT_TRUE(until([this] { return hub()->areResultButtonsShown(); }, 60 * 10));
    // The same key, now that the buttons are shown, starts the fade away from this scene.
    backKey();
    frame();
    EXPECT_TRUE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()));
}

// A hub that finds a hidden skin waiting.
class HubWithAHiddenSkin : public UILayer {
public:
    static engine::RefPtr<UILayer> create() { return engine::createWithInit<HubWithAHiddenSkin>(); }
    // Overrides the hub's own check, so the answer does not depend on the player record.
    int checkHiddenSkin() override { return 1; }
};

class SceneWithAHiddenSkin : public PlayScene {
protected:
    // The scene gets its hub through this method, so replacing it is enough to bring in the
    // special hub.
    engine::RefPtr<UILayer> createHub() override { return HubWithAHiddenSkin::create(); }
};

TEST_F(PlaySceneEndTest, ASceneBuiltWhileAHiddenSkinWaitsTakesNoTaps)
{
    // Put together by hand, because the scene has to be the subclass with the special hub. It
    // hangs under the same tag that PlayScene is looked up by.
    auto holder = engine::Scene::create();
    auto scene = engine::createWithInit<SceneWithAHiddenSkin>();
    ASSERT_TRUE(scene);
    holder->addChild(scene, 1, PlayScene::kTag);
    director()->runWithScene(holder);
    // The checks below go through the fixture's pointer. It owns nothing; the holder and the local
    // reference keep the scene alive.
    play = scene.get();
    frame();
    EXPECT_FALSE(play->hasTouchListener());
    EXPECT_FALSE(play->isWaitingForTitleTap());
    // On an ordinary title this tap would start the run; here the title must still be up ten
    // frames later.
    tap();
    frames(10);
    EXPECT_EQ(play->getGameState(), kStateTitle);
}

} // namespace
