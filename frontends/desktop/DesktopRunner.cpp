#include "frontends/desktop/DesktopRunner.h"

#include "frontends/AutoPlayer.h"
#include "frontends/Launch.h"
#include "frontends/headless/HeadlessRunner.h"
#include "game/app/AppDelegate.h"
#include "game/play/RunLog.h"
#include "game/play/RunView.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Host.h"
#include "engine/platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gillwick {

namespace {

// While stopped (in the background) the loop only waits for the window to come back.
constexpr double kIdleWaitSeconds = 0.1;

} // namespace

int runDesktop(const Options& options)
{
    AppDelegate app;
    // The context attributes are the game's to choose and must be known before the window is made.
    app.initGLContextAttrs();
    std::string error;
    auto window = engine::SdlWindow::create("Gillwick", options.frameSize, &error);
    if (!window) {
        std::fprintf(stderr, "gillwick: no window can be opened (%s); running headless\n", error.c_str());
        return runHeadless(options);
    }
    // A player's window: an image still decoding shows a frame late rather than stall the frame.
    window->backend().setDefersDecoding(true);

    if (!configureFolders(options, error)) {
        std::fprintf(stderr, "gillwick: %s\n", error.c_str());
        window->tell("Gillwick", "Gillwick cannot start: " + error + ".");
        return 1;
    }
    applyOffer(options);
    engine::DesktopHost host;
    // The host's exit dialog: quitting closes the window (the record stored on the way out); a
    // cancel is told to the game as a phone's host tells it, on the main thread.
    host.setExitDialog([&window] {
        if (window->ask("Gillwick", "Quit Gillwick?", "Quit", "Cancel")) {
            window->requestClose();
        } else {
            tellExitDialogCancelled();
        }
    });
    engine::Host::install(&host);
    // Sound through SDL2_mixer; where no audio device opens, the game runs silent.
    auto speakers = engine::SdlAudioBackend::create();
    engine::RecordingAudioBackend silence;
    engine::AudioEngine::setBackend(speakers ? static_cast<engine::AudioBackend*>(speakers.get()) : &silence);

    auto* director = engine::Director::getInstance();
    director->getRenderer().setBackend(&window->backend());
    engine::GLView::setDefaultFrameSize(options.frameSize);
    director->setOpenGLView(engine::GLView::create("Gillwick"));
    window->setHandlers(
        {[&app] { app.applicationDidEnterBackground(); }, [&app] { app.applicationWillEnterForeground(); }});

    // --autoplay in the window: the built-in player taps as the mouse would.
    AutoPlayer player;
    engine::Touch autoTouch;
    int autoTouchId = 1 << 30; // apart from the window's own touch ids
    // A drag of the built-in player goes on over frames: a move each frame, then the lift.
    struct {
        bool active = false;
        engine::Vec2 from, to;
        double start = 0, seconds = 0;
    } autoDrag;
    auto autoplay = [&] {
        auto& events = director->getEventDispatcher();
        if (autoDrag.active) {
            const double done =
                autoDrag.seconds > 0 ? (director->getTotalTime() - autoDrag.start) / autoDrag.seconds : 1.0;
            autoTouch.moveTo(autoDrag.from +
                             (autoDrag.to - autoDrag.from) * static_cast<float>(std::min(done, 1.0)));
            events.dispatchTouchMoved(autoTouch);
            if (done >= 1) {
                autoDrag.active = false;
                events.dispatchTouchEnded(autoTouch);
            }
            return;
        }
        const RunView* run = options.autoplay ? AutoPlayer::findRun() : nullptr;
        if (!run) return;
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 centre =
            director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
        auto move = player.decideMove(*run, director->getTotalTime(), centre);
        if (!move) return;
        if (move->kind == AutoMove::Kind::Back) {
            events.dispatchKey(engine::KeyCode::Back, true);
            events.dispatchKey(engine::KeyCode::Back, false);
            return;
        }
        autoTouch.begin(++autoTouchId, move->at);
        events.dispatchTouchBegan(autoTouch);
        if (move->kind == AutoMove::Kind::Drag) {
            autoDrag = {true, move->at, move->to, director->getTotalTime(), move->seconds};
            return;
        }
        events.dispatchTouchEnded(autoTouch);
    };

    if (options.autoplay) {
        RunLog::getInstance().setListener([](const EndedRun& run, std::size_t number) {
            std::fprintf(stderr, "run %zu: score %d, %d laps, %s\n", number, run.score, run.laps, run.cause);
        });
    }

    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        status = 1;
    } else {
        reportStoreFindings();
        engine::FramePacer pacer(director->getAnimationInterval());
        bool vsyncSet = false;
        while (true) {
            double interval = director->getAnimationInterval();
            if (!vsyncSet || interval != pacer.interval()) {
                // Vsync only where the display's rate is the frame rate; the pacer holds it anyway.
                pacer.setInterval(interval);
                int hz = window->refreshRate();
                window->setVsync(hz > 0 && std::lround(1.0 / interval) == hz);
                vsyncSet = true;
            }
            if (!director->isAnimating() || window->isInBackground()) {
                if (!window->pollEvents(kIdleWaitSeconds)) break;
                pacer.reset();
                continue;
            }
            if (!window->pollEvents(pacer.waitBefore(engine::SdlWindow::now()))) break;
            double wait = pacer.waitBefore(engine::SdlWindow::now());
            if (wait > 0) continue; // an event cut the wait short
            double dt = pacer.beginFrame(engine::SdlWindow::now());
            window->recoverLostContext();
            autoplay();
            director->mainLoop(static_cast<float>(dt));
            window->present();
        }
    }

    if (!reportRecordStored(app.isRecordStored())) status = 1;

    RunLog::getInstance().setListener(nullptr);
    engine::AudioEngine::setBackend(nullptr);
    director->getRenderer().setBackend(nullptr);
    director->reset();
    engine::Host::install(nullptr);
    window.reset();
    return status;
}

} // namespace gillwick
