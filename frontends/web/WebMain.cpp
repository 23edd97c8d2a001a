// gillwick in the browser: the game on the page's canvas, its record kept in IndexedDB and
// mirrored in localStorage (record-store.js).
//
// Start-up is in two steps: main() mounts the data folder and asks for the newer stored copy of
// the record; the game launches only once that copy is in (gillwick_web_launch). After each store
// of the key-value file the mirror is written at once and the folder is copied back to IndexedDB.
#include "frontends/web/PageOptions.h"
#include "game/app/AppDelegate.h"
#include "game/data/RecordReport.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/base/TypeName.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Host.h"
#include "engine/platform/web/WebCanvas.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";
constexpr const char* kCanvas = "#canvas";

// clang-format off
// The page's own address options: their length in UTF-8, written into `out` when they fit.
EM_JS(int, gillwick_page_query, (char* out, int size), {
    var query = window.location.search || "";
    var length = lengthBytesUTF8(query);
    if (length < size) stringToUTF8(query, out, size);
    return length;
});

// Tells the page that the game cannot run here, and why (it shows the message instead).
EM_JS(void, gillwick_page_fail, (const char* why), {
    var text = UTF8ToString(why);
    if (typeof Module.gillwickFail === 'function') Module.gillwickFail(text);
});

EM_JS(double, gillwick_viewport_width, (), { return window.innerWidth; });
EM_JS(double, gillwick_viewport_height, (), { return window.innerHeight; });

// The game runs: the page (and a driver) may call in from now on.
EM_JS(void, gillwick_page_launched, (), {
    Module.gillwickLaunched = true;
    Module.gillwickLaunchedAt = performance.now();
});

EM_JS(void, gillwick_page_first_frame, (), {
    if (typeof Module.gillwickFirstFrame === 'function') Module.gillwickFirstFrame();
});

// The data folder, filled from the newer stored copy before launch.
EM_JS(void, gillwick_mount_data, (const char* where, const char* name), {
    Module.gillwickRecord.open(UTF8ToString(where), UTF8ToString(name), function(toIndexedDb) {
        Module._gillwick_web_launch(toIndexedDb ? 1 : 0);
    });
});

// A store was written: mirrored now; whether the folder is to be copied to IndexedDB.
EM_JS(int, gillwick_record_stored, (), {
    return Module.gillwickRecord.stored() ? 1 : 0;
});

EM_JS(void, gillwick_copy_to_indexeddb, (), {
    FS.syncfs(false, function(err) {
        Module.gillwickRecord.copied(err);
        Module._gillwick_web_synced(err ? 1 : 0);
    });
});

EM_JS(int, gillwick_record_revoked, (), {
    return Module.gillwickRecord.revoked() ? 1 : 0;
});
// clang-format on

struct WebGame {
    gillwick::PageOptions options;
    gillwick::AppDelegate app;
    engine::SystemClock systemClock;
    std::unique_ptr<engine::ManualClock> manualClock;
    engine::DesktopHost host;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::OpenAlAudioBackend> speakers;
    engine::RecordingAudioBackend silence;
    engine::FramePacer pacer;
    std::unique_ptr<engine::HeadlessDriver> driver; // fixed and driven steps
    double interval = 0;
    bool launched = false;
    bool firstFrameShown = false;
    bool stopped = false;  // another tab plays
    bool gestured = false; // the person has pressed, touched or typed: the output may run
    // IndexedDB: whether the folder is copied there (it was read; a copy that could not be read is
    // never written over), and the copies back in flight, waiting and done.
    bool toIndexedDb = false;
    bool syncing = false;
    bool syncWanted = false;
    int syncsDone = 0;
    int syncFailures = 0;
};

WebGame& game()
{
    static WebGame instance;
    return instance;
}

std::string sceneName(engine::Scene* scene)
{
    if (auto* transition = dynamic_cast<engine::TransitionFade*>(scene)) scene = transition->getInScene();
    if (!scene) return "";
    const auto& children = scene->getChildren();
    return children.empty() ? engine::classNameOf(*scene) : engine::classNameOf(*children.front());
}

void startSync()
{
    WebGame& g = game();
    g.syncWanted = false;
    if (gillwick_record_revoked()) return;
    g.syncing = true;
    g.syncWanted = false;
    gillwick_copy_to_indexeddb();
}

// After each store: one copy at a time, and one more if a store came while it ran.
void syncRecord()
{
    WebGame& g = game();
    if (!gillwick_record_stored() || !g.toIndexedDb) return;
    if (g.syncing) {
        g.syncWanted = true;
        return;
    }
    startSync();
}

void applyInterval()
{
    WebGame& g = game();
    double interval = engine::Director::getInstance()->getAnimationInterval();
    if (interval == g.interval || !(interval > 0)) return;
    g.interval = interval;
    g.pacer.setInterval(interval);
    // Whole multiples of 60 Hz go with the display's frames (a faster display's extra ones are
    // passed over by the pacer); anything else by a timer.
    double frames = interval * 60;
    if (std::fabs(frames - std::round(frames)) < 1e-3 && frames >= 1) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, static_cast<int>(std::lround(frames)));
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(std::lround(interval * 1000)));
    }
}

void frame()
{
    WebGame& g = game();
    auto* director = engine::Director::getInstance();
    applyInterval();
    if (!director->isAnimating() || g.canvas->isInBackground() || !g.canvas->canDraw()) {
        g.pacer.reset();
        return;
    }
    if (g.options.step == gillwick::PageOptions::Step::Driven) return;
    double now = emscripten_get_now() / 1000.0;
    if (!g.pacer.takesDisplayCall(now)) return;
    double dt = g.pacer.beginFrame(now);
    if (g.driver) {
        g.driver->runFrames(1);
    } else {
        director->mainLoop(static_cast<float>(dt));
    }
    if (!g.firstFrameShown) {
        g.firstFrameShown = true;
        gillwick_page_first_frame();
    }
}

void fail(const std::string& why)
{
    std::fprintf(stderr, "gillwick: %s\n", why.c_str());
    gillwick_page_fail(why.c_str());
}

} // namespace

extern "C" {

// The stored copy of the data folder is in (or could not be had): the game starts.
EMSCRIPTEN_KEEPALIVE void gillwick_web_launch(int toIndexedDb)
{
    WebGame& g = game();
    if (g.launched) return;
    g.launched = true;
    g.toIndexedDb = toIndexedDb != 0;

    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(kAssetFolder);
    files.setWritablePath(kDataFolder);
    auto& store = engine::UserDefault::getInstance();
    store.setFilePath(std::string(kDataFolder) + "/" + engine::UserDefault::kFileName);
    store.setStoredListener(syncRecord);

    if (g.options.step != gillwick::PageOptions::Step::RealTime || g.options.clock || g.options.bootClock) {
        g.manualClock = std::make_unique<engine::ManualClock>(
            g.options.clock.value_or(std::floor(g.systemClock.wallSeconds())),
            g.options.bootClock.value_or(g.systemClock.bootSeconds()));
        engine::Clock::install(g.manualClock.get());
    }
    if (g.options.step != gillwick::PageOptions::Step::RealTime)
        g.driver = std::make_unique<engine::HeadlessDriver>(g.manualClock.get());
    engine::Host::install(&g.host);

    // The screen the game lays itself out for is the viewport's, so that the canvas covers it.
    if (!g.options.frameSizeGiven)
        g.options.frameSize = gillwick::frameForViewport(gillwick_viewport_width(), gillwick_viewport_height());
    g.app.initGLContextAttrs();
    std::string error;
    g.canvas = engine::WebCanvas::create(kCanvas, g.options.frameSize, &error);
    if (!g.canvas) {
        fail(error);
        return;
    }
    // Sound only from a gesture on (the browser's rule); without a device the game is silent.
    g.speakers = engine::OpenAlAudioBackend::create();
    engine::AudioEngine::setBackend(g.speakers ? static_cast<engine::AudioBackend*>(g.speakers.get())
                                               : &g.silence);
    // Hidden, the page's audio context is suspended as a whole (the browser would keep it
    // running, silent, for nothing); shown again, it runs on where it had been allowed to start.
    g.canvas->setHandlers({[] {
                               game().app.applicationDidEnterBackground();
                               if (game().speakers) game().speakers->suspendOutput();
                           },
                           [] {
                               if (game().stopped) return;
                               if (game().speakers && game().gestured) game().speakers->startOutput();
                               game().app.applicationWillEnterForeground();
                           },
                           [] {
                               game().gestured = true;
                               if (game().speakers) game().speakers->startOutput();
                           }});

    auto* director = engine::Director::getInstance();
    director->getRenderer().setBackend(&g.canvas->backend());
    engine::GLView::setDefaultFrameSize(g.options.frameSize);
    director->setOpenGLView(engine::GLView::create("Gillwick"));
    if (!g.app.applicationDidFinishLaunching()) {
        fail("the game could not start");
        return;
    }
    emscripten_set_main_loop(frame, 0, 0);
    applyInterval();
    gillwick_page_launched();
}

// Another tab plays now (the page lost its lock): this one stops and writes nothing more.
EMSCRIPTEN_KEEPALIVE void gillwick_web_stop()
{
    WebGame& g = game();
    if (!g.launched || g.stopped) return;
    g.stopped = true;
    // As going to the background: sounds paused, the store it makes dropped (the record revoked).
    if (g.canvas) g.canvas->onVisibility(true);
    emscripten_pause_main_loop();
}

// The page is going away (reload, close, another address): the game stores as on going to the
// background, even where the browser tells no change of visibility first.
EMSCRIPTEN_KEEPALIVE void gillwick_web_page_hide()
{
    WebGame& g = game();
    if (g.canvas) g.canvas->onVisibility(true);
}

EMSCRIPTEN_KEEPALIVE void gillwick_web_synced(int failed)
{
    WebGame& g = game();
    g.syncing = false;
    if (failed) {
        ++g.syncFailures;
        std::fprintf(stderr, "gillwick: the record could not be copied to IndexedDB\n");
    } else {
        ++g.syncsDone;
    }
    if (g.syncWanted) startSync();
}

// For the page's driver (tests): runs `frames` frames of 1/60 s now; the frames run so far.
EMSCRIPTEN_KEEPALIVE double gillwick_web_advance(int frames)
{
    WebGame& g = game();
    if (!g.driver) return -1;
    if (frames > 0 && g.canvas && g.canvas->canDraw()) {
        g.driver->runFrames(frames);
        if (!g.firstFrameShown) {
            g.firstFrameShown = true;
            gillwick_page_first_frame();
        }
    }
    return static_cast<double>(g.driver->frames());
}

// The font the game uses for the player's language, and whether it is among the loaded files.
EMSCRIPTEN_KEEPALIVE const char* gillwick_web_font()
{
    return gillwick::currentFontPath();
}
EMSCRIPTEN_KEEPALIVE int gillwick_web_has_file(const char* name)
{
    return name && engine::FileUtils::getInstance().isFileExist(name) ? 1 : 0;
}

// Whether the WebGL context is there to draw with (false from its loss to its restoration).
EMSCRIPTEN_KEEPALIVE int gillwick_web_can_draw()
{
    return game().canvas && game().canvas->canDraw() ? 1 : 0;
}

// Touches the game was given, by the mouse or a finger.
EMSCRIPTEN_KEEPALIVE int gillwick_web_touches()
{
    return game().canvas ? game().canvas->touchesBegun() : 0;
}

// Taps by Space and Enter, and steps by the arrows and the wheel, the game was given.
EMSCRIPTEN_KEEPALIVE int gillwick_web_key_taps()
{
    return game().canvas ? game().canvas->keyTaps() : 0;
}
EMSCRIPTEN_KEEPALIVE int gillwick_web_steps()
{
    return game().canvas ? game().canvas->steps() : 0;
}

// What the person is looking at: the class of the running scene's layer.
EMSCRIPTEN_KEEPALIVE const char* gillwick_web_scene()
{
    static std::string name;
    name = sceneName(engine::Director::getInstance()->getRunningScene());
    return name.c_str();
}

// Stores the record now, as the game does after a run (for a driver: a store from a tab that lost
// its turn must change nothing); whether the key-value file was written.
EMSCRIPTEN_KEEPALIVE int gillwick_web_store()
{
    return gillwick::UserInfo::getInstance()->storeProgress() ? 1 : 0;
}

// The clocks the game reads, in seconds.
EMSCRIPTEN_KEEPALIVE double gillwick_web_boot_seconds()
{
    return engine::Clock::get().bootSeconds();
}

// What the record holds now, stored or not: the run's best, coins and runs.
EMSCRIPTEN_KEEPALIVE const char* gillwick_web_progress()
{
    static std::string text;
    const gillwick::UserInfo* record = gillwick::UserInfo::getInstance();
    text = "{\"bestScore\":" + std::to_string(static_cast<int>(record->bestScore)) +
           ",\"coins\":" + std::to_string(static_cast<int>(record->coins)) +
           ",\"playCount\":" + std::to_string(record->playCount) + "}";
    return text.c_str();
}

// The stored record, decoded, as JSON (as "gillwick record show" prints it).
EMSCRIPTEN_KEEPALIVE const char* gillwick_web_stored_record()
{
    static std::string text;
    text = gillwick::describeStoredRecord(false);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int gillwick_web_syncs_done()
{
    return game().syncsDone;
}
EMSCRIPTEN_KEEPALIVE int gillwick_web_sync_failures()
{
    return game().syncFailures;
}
EMSCRIPTEN_KEEPALIVE int gillwick_web_syncing()
{
    return game().syncing || game().syncWanted ? 1 : 0;
}

// For the driver: plays an asset through the audio engine (its id), and tells a sound's state.
EMSCRIPTEN_KEEPALIVE int gillwick_web_play(const char* file, int loop)
{
    return engine::AudioEngine::play2d(file ? file : "", loop != 0);
}
EMSCRIPTEN_KEEPALIVE int gillwick_web_sound_state(int id)
{
    return static_cast<int>(engine::AudioEngine::getState(id));
}

// Sounds playing, or -1 while the browser holds the output (no gesture yet) or there is none.
EMSCRIPTEN_KEEPALIVE int gillwick_web_sounds_playing()
{
    WebGame& g = game();
    if (!g.speakers || !g.speakers->outputRunning()) return -1;
    return g.speakers->playingCount();
}

} // extern "C"

int main()
{
    WebGame& g = game();
    std::string query(256, '\0');
    int length = gillwick_page_query(query.data(), static_cast<int>(query.size()));
    if (length >= static_cast<int>(query.size())) {
        query.assign(static_cast<std::size_t>(length) + 1, '\0');
        gillwick_page_query(query.data(), static_cast<int>(query.size()));
    }
    query.resize(static_cast<std::size_t>(length));
    gillwick::PageOptionsResult parsed = gillwick::parsePageOptions(query);
    if (!parsed.error.empty()) {
        fail("the page address is not understood: " + parsed.error);
        return 1;
    }
    g.options = parsed.options;
    gillwick_mount_data(kDataFolder, engine::UserDefault::kFileName);
    return 0;
}
