/*
 * Plays the game without a window from launch to a given time and reports what happened. The
 * options, with gaps filled from a replay's recorded launch, settle the clocks, folders and frame
 * size; then clock, host, audio and drawing are installed, and only after that does the
 * application launch. Inputs from the command line, a replay or the automatic player all go
 * through one driver, which steps the frames. What the frames did gathers in the draw counter, the
 * run log and the trace, and comes out as one JSON object on standard output. Messages for people
 * go to standard error, and the exit code sums up the checks.
 */
#include "frontends/headless/HeadlessRunner.h"

#include "frontends/AutoPlayer.h"
#include "frontends/Launch.h"
#include "frontends/headless/Replay.h"
#include "game/app/AppDelegate.h"
#include "game/data/UserInfo.h"
#include "game/play/PlayScene.h"
#include "game/play/RunLog.h"
#include "game/ui/hub/ResultOffer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/TypeName.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/core/TransitionFade.h"
#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Host.h"
#include "engine/platform/egl/OffscreenGraphics.h"
#include "engine/render/FillCount.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace gillwick {

namespace {

// The class of a scene's layer (its first child): what the player is looking at.
std::string sceneName(engine::Scene* scene)
{
    // During a fade the scene given is the transition itself, so the scene coming in is named in
    // its place. The null check after this covers a transition that has none as well.
    if (auto* transition = dynamic_cast<engine::TransitionFade*>(scene)) scene = transition->getInScene();
    if (!scene) return "";
    const auto& children = scene->getChildren();
    return children.empty() ? engine::classNameOf(*scene) : engine::classNameOf(*children.front());
}

// Gives a two-element array, [width, height], the shape readReplay expects of a launch's
// frameSize.
nlohmann::ordered_json sizeJson(engine::Size s)
{
    return {s.width, s.height};
}
nlohmann::ordered_json pointJson(engine::Vec2 p)
{
    return {p.x, p.y};
}

// Draw calls per frame while a run is on (the fish running or in the air), as the renderer hands
// them to its back end.
struct DrawCount {
    // Only frames sampled with a run on are counted, so this is the divisor of both means and is
    // not the driver's frame count.
    std::uint64_t frames = 0;
    std::uint64_t total = 0;
    std::size_t most = 0;
    // Full frames' worth of pixels blended.
    double fill = 0, mostFill = 0;

    // Reads what the renderer still holds from the last frame drawn, so it has to be called before
    // the next frame replaces it.
    void sample()
    {
        const RunView* run = AutoPlayer::findRun();
        // Frames outside a run are left out altogether, not counted as zero, so time spent in
        // menus does not pull the means down.
        if (!run || (run->getGameState() != kStateRunning && run->getGameState() != kStateInTheAir)) return;
        const engine::Renderer& renderer = engine::Director::getInstance()->getRenderer();
        const std::size_t calls = renderer.batches().size();
        const double screens = engine::blendedScreens(renderer);
        fill += screens;
        mostFill = std::max(mostFill, screens);
        ++frames;
        total += calls;
        most = std::max(most, calls);
    }
    nlohmann::ordered_json json() const
    {
        nlohmann::ordered_json out;
        out["frames"] = frames;
        // With no frame sampled the mean is 0 and nothing is divided by zero. Three frames of 10,
        // 12 and 14 calls give a mean of 12 and a max of 14.
        out["mean"] = frames ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
        out["max"] = most;
        nlohmann::ordered_json blended;
        blended["mean"] = frames ? fill / static_cast<double>(frames) : 0.0;
        blended["max"] = mostFill;
        out["blendedScreens"] = blended;
        return out;
    }
};

nlohmann::ordered_json runsJson()
{
    // Made an array from the start, so that a session without an ended run prints [] and not null.
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const EndedRun& run : RunLog::getInstance().runs()) {
        nlohmann::ordered_json one;
        one["score"] = run.score;
        one["laps"] = run.laps;
        one["coins"] = run.coins;
        one["jumps"] = run.jumps;
        one["boosterCapsules"] = run.boosterCapsules;
        one["cause"] = run.cause;
        runs.push_back(one);
    }
    return runs;
}

} // namespace

int runHeadless(const Options& given)
{
    // A copy, since the recorded launch of a replay may fill in or replace some of the values.
    Options options = given;
    ReplayScript replay;
    if (!options.replayFile.empty()) {
        std::string error;
        // The replay is read before the folders are set up and the trace is opened, so a bad file
        // ends the session with nothing to undo.
        if (!readReplay(options.replayFile, replay, error)) {
            std::fprintf(stderr, "gillwick: %s\n", error.c_str());
            return 1;
        }
        // The recorded launch: its clocks unless the command line names others, and its screen.
        if (!options.clock) options.clock = replay.clock;
        if (!options.bootClock) options.bootClock = replay.bootClock;
        // A negative offer means that none was asked for. One named on the command line wins over
        // the recorded one.
        if (options.offer < 0 && replay.offer) options.offer = *replay.offer;
        // Unlike the clocks, a recorded frame size replaces whatever the options hold: the
        // recorded points belong to the layout of that screen.
        if (replay.frameSize) options.frameSize = *replay.frameSize;
    }
    if (std::string error; !configureFolders(options, error)) {
        std::fprintf(stderr, "gillwick: %s\n", error.c_str());
        return 1;
    }
    // Comes after the merge above, so a recorded offer is applied just as one from the command
    // line is.
    applyOffer(options);
    if (!options.traceFile.empty() && !engine::Trace::open(options.traceFile)) {
        std::fprintf(stderr, "gillwick: cannot write the trace %s (%s)\n", options.traceFile.c_str(),
                     engine::Trace::error().c_str());
        return 1;
    }

    engine::SystemClock system;
    // Without a given clock the game starts from the machine's own time, with the wall clock cut
    // to whole seconds: 1000.7 starts at 1000. The boot clock keeps its fraction.
    engine::ManualClock clock(
        options.clock.value_or(static_cast<double>(static_cast<long long>(system.wallSeconds()))),
        options.bootClock.value_or(system.bootSeconds()));
    // Carries what readReplay takes back from a launch line: both clocks, the frame size and the
    // offer. The raw fields are already JSON text, so an offer is written as a quoted name or as a
    // bare null, which the reader passes over.
    engine::Trace::emit(
        "launch", {{"clock", clock.wallSeconds()},
                   {"bootClock", clock.bootSeconds()},
                   engine::Trace::Field::raw("frameSize", sizeJson(options.frameSize).dump()),
                   {"autoplay", options.autoplay},
                   engine::Trace::Field::raw(
                       "offer", options.offer < 0 ? std::string("null")
                                                  : nlohmann::json(resultTypeName(options.offer)).dump())});
    // The clock, host and audio back end are installed as pointers to locals of this function,
    // which is why they are set back to null when it finishes.
    engine::Clock::install(&clock);
    engine::DesktopHost host;
    // No one answers a headless exit dialog: it is cancelled at once, and the game plays on. Pages
    // are not opened either, only named in the trace.
    host.setExitDialog([] { tellExitDialogCancelled(); });
    host.setUrlOpener([](const std::string&) { return true; });
    engine::Host::install(&host);
    // Exists even when screenshots bring a real context, because the summary asks it for its
    // program count in both cases.
    engine::NullRenderBackend renderBackend;
    engine::RecordingAudioBackend audio;
    engine::AudioEngine::setBackend(&audio);

    // Screenshots need real frames: an offscreen GLES2 context at the frame size.
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    if (!options.screenshots.empty()) {
        std::string error;
        // The context needs whole pixels, so each side is rounded to the nearest: 639.6 becomes
        // 640.
        graphics = engine::OffscreenGraphics::create(static_cast<int>(std::lround(options.frameSize.width)),
                                                     static_cast<int>(std::lround(options.frameSize.height)),
                                                     &error);
        if (!graphics) {
            // The screenshots asked for cannot be taken: say so now, not after the whole session.
            std::fprintf(stderr, "gillwick: no offscreen drawing (%s); no screenshots\n", error.c_str());
            // Takes out what has been installed up to here, since those objects end with this
            // return. The renderer has not been given a back end yet.
            engine::Trace::close();
            engine::AudioEngine::setBackend(nullptr);
            engine::Clock::install(nullptr);
            engine::Host::install(nullptr);
            return 1;
        }
    }

    auto* director = engine::Director::getInstance();
    // The two back ends have different types, so one is cast to the shared base for the
    // conditional to have a single type.
    director->getRenderer().setBackend(graphics ? static_cast<engine::RenderBackend*>(graphics->backend.get())
                                                : &renderBackend);
    // Must come before the view is created on the next line, as that call is given only a title.
    engine::GLView::setDefaultFrameSize(options.frameSize);
    director->setOpenGLView(engine::GLView::create("Gillwick"));
    // Set before the launch below, so that the scenes shown from there on reach the trace.
    director->setSceneObserver([](engine::Scene* scene) {
        engine::Trace::emit("scene", {{"name", sceneName(scene)}});
    });

    AppDelegate app;
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return 1;
    reportStoreFindings();

    // The driver holds the manual clock, so game time moves with the frames it steps and not with
    // the time that really passes.
    engine::HeadlessDriver driver(&clock);
    engine::Size design = director->getWinSize();
    engine::Vec2 centre(design.width / 2, design.height / 2);
    // A tap scripted without a point lands in the middle of the design area.
    for (const auto& tap : options.taps)
        driver.scheduleTap(tap.seconds, tap.at.value_or(centre));
    for (double t : options.backPresses)
        driver.scheduleKey(t, engine::KeyCode::Back);
    for (const auto& drag : options.drags)
        driver.scheduleDrag(drag.seconds, drag.from, drag.seconds + drag.duration, drag.to);
    // A trip to the background and back a frame later, through the application's own handlers, as a
    // phone makes it: reminders handed over, the record stored, a running game paused.
    auto leave = [&app, &driver] {
        // This event, with its frame number, is what readReplay looks for to play the trip again,
        // so its names and the reader's must stay the same.
        engine::Trace::emit("scripted",
                            {{"what", "background"}, {"frame", static_cast<long long>(driver.frames())}});
        app.applicationDidEnterBackground();
    };
    auto comeBack = [&app] { app.applicationWillEnterForeground(); };
    for (double t : options.backgrounds) {
        // The return is scheduled from inside the call and counted from the driver's time at that
        // moment, not from t, so it comes a frame after the trip really began.
        driver.scheduleCall(t, [&driver, leave, comeBack] {
            leave();
            driver.scheduleCall(driver.now() + engine::HeadlessDriver::kFrameSeconds, comeBack);
        });
    }
    // A replay's inputs in the trace's order: the driver keeps that order among inputs of one time.
    std::size_t taps = 0, drags = 0, backs = 0, trips = 0, returns = 0;
    // The order list holds only kinds; the details are the next unused entry in the list of that
    // kind. Tap, Back, Tap takes taps[0], backPresses[0] and taps[1]. Without a replay the list is
    // empty and nothing is scheduled here.
    for (ReplayScript::Input input : replay.order) {
        using engine::HeadlessDriver;
        switch (input) {
        case ReplayScript::Input::Tap:
            if (taps < replay.taps.size()) {
                const ReplayScript::Tap& tap = replay.taps[taps++];
                driver.scheduleTap(HeadlessDriver::frameStart(tap.frame), tap.at);
            }
            break;
        case ReplayScript::Input::Drag:
            if (drags < replay.drags.size()) {
                const ReplayScript::Drag& drag = replay.drags[drags++];
                // Drags are recorded in seconds, so unlike the other inputs they need no
                // conversion from a frame number.
                driver.scheduleDrag(drag.seconds, drag.from, drag.seconds + drag.duration, drag.to);
            }
            break;
        case ReplayScript::Input::Back:
            if (backs < replay.backPresses.size())
                driver.scheduleKey(HeadlessDriver::frameStart(replay.backPresses[backs++]),
                                   engine::KeyCode::Back);
            break;
        case ReplayScript::Input::Background:
            // Leaving and coming back are scheduled separately here, so that inputs the trace has
            // between them keep their place.
            if (trips < replay.backgrounds.size())
                driver.scheduleCall(HeadlessDriver::frameStart(replay.backgrounds[trips++]), leave);
            break;
        case ReplayScript::Input::Foreground:
            // Uses the same list as the departures with its own counter: a trip that left at frame
            // 120 comes back at the start of frame 121.
            if (returns < replay.backgrounds.size())
                driver.scheduleCall(HeadlessDriver::frameStart(replay.backgrounds[returns++] + 1), comeBack);
            break;
        }
    }

    DrawCount draws;
    AutoPlayer player;
    // A replay brings its own inputs, and moves by the automatic player on top of them would make
    // it a different run.
    const bool autoplay = options.autoplay && options.replayFile.empty();
    driver.setBeforeFrame([&] {
        draws.sample(); // the frame just drawn
        if (!autoplay) return;
        const RunView* run = AutoPlayer::findRun();
        engine::Size visible = director->getVisibleSize();
        // The visible area need not start at zero, so its origin is added: origin (0, 88) and size
        // 640 x 960 give (320, 568).
        engine::Vec2 middle =
            director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
        if (!run) return;
        if (auto move = player.decideMove(*run, driver.now(), middle)) {
            switch (move->kind) {
            case AutoMove::Kind::Back: driver.scheduleKey(driver.now(), engine::KeyCode::Back); break;
            case AutoMove::Kind::Drag:
                driver.scheduleDrag(driver.now(), move->at, driver.now() + move->seconds, move->to);
                break;
            case AutoMove::Kind::Tap: driver.scheduleTap(driver.now(), move->at); break;
            }
        }
    });
    // The log is shared by the whole process; emptying it keeps the summary to the runs of this
    // session.
    RunLog::getInstance().clear();
    if (autoplay) {
        // One line a run, so that whoever watches a headless game sees it being played.
        RunLog::getInstance().setListener([](const EndedRun& run, std::size_t number) {
            std::fprintf(stderr, "run %zu: score %d, %d laps, %s\n", number, run.score, run.laps, run.cause);
        });
    }
    std::size_t screenshotsWritten = 0;
    for (const auto& shot : options.screenshots) {
        // Made absolute at once, so that a later change of working directory cannot move the file.
        std::string path = std::filesystem::absolute(shot.path).string();
        // The path is captured by value because the loop's string is gone when the call runs. The
        // counter is captured by reference and outlives the driver's run.
        driver.scheduleCall(shot.seconds, [path, &screenshotsWritten] {
            engine::captureScreen(
                [&screenshotsWritten](bool ok, const std::string& written) {
                    if (!ok)
                        std::fprintf(stderr, "gillwick: could not write the screenshot %s\n",
                                     written.c_str());
                    screenshotsWritten += ok ? 1 : 0;
                },
                path);
        });
    }
    driver.runUntil(options.seconds);
    // The hook sees a frame only when the next one is about to start, so the last frame has to be
    // sampled here.
    draws.sample();
    driver.setBeforeFrame(nullptr);
    // The log outlives this function; without its listener, later runs print no line.
    RunLog::getInstance().setListener(nullptr);
    // A screenshot due after the last frame was never taken: that is a failure too.
    bool screenshotsOk = screenshotsWritten == options.screenshots.size();
    if (!screenshotsOk) std::fprintf(stderr, "gillwick: not every screenshot was written\n");

    // Ends the session as a phone would, through the handler that stores the record. It has to
    // come before the question whether the record was stored.
    app.applicationDidEnterBackground();
    const bool recordStored = reportRecordStored(app.isRecordStored());

    auto* view = director->getOpenGLView();
    nlohmann::ordered_json summary;
    summary["frames"] = driver.frames();
    summary["seconds"] = driver.now();
    summary["scene"] = sceneName(director->getRunningScene());
    summary["frameSize"] = sizeJson(view->getFrameSize());
    summary["designResolution"] = sizeJson(view->getDesignResolutionSize());
    summary["visibleSize"] = sizeJson(view->getVisibleSize());
    summary["visibleOrigin"] = pointJson(view->getVisibleOrigin());
    summary["layoutScale"] = UserInfo::getInstance()->layoutScale;
    summary["searchPaths"] = engine::FileUtils::getInstance().getSearchPaths();
    summary["runs"] = runsJson();
    summary["draws"] = draws.json();
    if (graphics) {
        // What memory a phone's GPU would hold: the yardstick of the process's own.
        summary["textureBytes"] = {{"device", graphics->backend->textureBytes()},
                                   {"peakDevice", graphics->backend->peakTextureBytes()}};
    }
    // Shader programs the null back end would have compiled (none counted when drawing through GL).
    summary["programsBuilt"] = renderBackend.programsBuilt();
    std::printf("%s\n", summary.dump(2).c_str());

    // Closed before the exit code is worked out, because a trace that could not be written whole
    // counts as a failure.
    const bool traceOk = engine::Trace::close();
    if (!traceOk)
        std::fprintf(stderr, "gillwick: the trace %s could not be written whole (%s)\n",
                     options.traceFile.c_str(), engine::Trace::error().c_str());
    engine::AudioEngine::setBackend(nullptr);
    // The renderer belongs to the director, which outlives this function, while both possible back
    // ends end with it.
    director->getRenderer().setBackend(nullptr);
    engine::Clock::install(nullptr);
    engine::Host::install(nullptr);
    // The game went on without what failed to load (each was named as it failed), but what it
    // showed was not the game.
    const std::size_t assetFailures = engine::AssetReport::failureCount();
    if (assetFailures > 0)
        std::fprintf(stderr, "gillwick: %zu asset%s failed to load; the run is not a whole game\n", assetFailures,
                     assetFailures == 1 ? "" : "s");
    // Each failed check has its own effect on the code but none hides another: the summary is
    // printed and the later checks still run.
    return screenshotsOk && recordStored && traceOk && assetFailures == 0 ? 0 : 1;
}

} // namespace gillwick
