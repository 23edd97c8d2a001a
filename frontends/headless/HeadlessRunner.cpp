#include "frontends/headless/HeadlessRunner.h"

#include "frontends/Launch.h"
#include "game/app/AppDelegate.h"
#include "game/data/UserInfo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/TypeName.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/core/TransitionFade.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Host.h"
#include "engine/platform/egl/OffscreenGraphics.h"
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
    if (auto* transition = dynamic_cast<engine::TransitionFade*>(scene)) scene = transition->getInScene();
    if (!scene) return "";
    const auto& children = scene->getChildren();
    return children.empty() ? engine::classNameOf(*scene) : engine::classNameOf(*children.front());
}

nlohmann::ordered_json sizeJson(engine::Size s)
{
    return {s.width, s.height};
}
nlohmann::ordered_json pointJson(engine::Vec2 p)
{
    return {p.x, p.y};
}

} // namespace

int runHeadless(const Options& options)
{
    configureFolders(options);
    if (!options.traceFile.empty() && !engine::Trace::open(options.traceFile)) {
        std::fprintf(stderr, "gillwick: cannot write the trace %s\n", options.traceFile.c_str());
        return 1;
    }

    engine::SystemClock system;
    engine::ManualClock clock(
        options.clock.value_or(static_cast<double>(static_cast<long long>(system.wallSeconds()))),
        options.bootClock.value_or(system.bootSeconds()));
    engine::Clock::install(&clock);
    engine::DesktopHost host;
    engine::Host::install(&host);
    engine::NullRenderBackend renderBackend;
    engine::RecordingAudioBackend audio;
    engine::AudioEngine::setBackend(&audio);

    // Screenshots need real frames: an offscreen GLES2 context at the frame size.
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    if (!options.screenshots.empty()) {
        std::string error;
        graphics = engine::OffscreenGraphics::create(static_cast<int>(std::lround(options.frameSize.width)),
                                                     static_cast<int>(std::lround(options.frameSize.height)),
                                                     &error);
        if (!graphics)
            std::fprintf(stderr, "gillwick: no offscreen drawing (%s); no screenshots\n", error.c_str());
    }

    auto* director = engine::Director::getInstance();
    director->getRenderer().setBackend(graphics ? static_cast<engine::RenderBackend*>(graphics->backend.get())
                                                : &renderBackend);
    engine::GLView::setDefaultFrameSize(options.frameSize);
    director->setOpenGLView(engine::GLView::create("Gillwick"));
    director->setSceneObserver([](engine::Scene* scene) {
        engine::Trace::emit("scene", {{"name", sceneName(scene)}});
    });

    AppDelegate app;
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return 1;

    engine::HeadlessDriver driver(&clock);
    engine::Size design = director->getWinSize();
    engine::Vec2 centre(design.width / 2, design.height / 2);
    for (const auto& tap : options.taps)
        driver.scheduleTap(tap.seconds, tap.at.value_or(centre));
    for (double t : options.backPresses)
        driver.scheduleKey(t, engine::KeyCode::Back);
    std::size_t screenshotsWritten = 0;
    for (const auto& shot : options.screenshots) {
        std::string path = std::filesystem::absolute(shot.path).string();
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
    // A screenshot due after the last frame was never taken: that is a failure too.
    bool screenshotsOk = screenshotsWritten == options.screenshots.size();
    if (!screenshotsOk) std::fprintf(stderr, "gillwick: not every screenshot was written\n");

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
    std::printf("%s\n", summary.dump(2).c_str());

    engine::Trace::close();
    engine::AudioEngine::setBackend(nullptr);
    director->getRenderer().setBackend(nullptr);
    engine::Clock::install(nullptr);
    engine::Host::install(nullptr);
    return screenshotsOk && recordStored ? 0 : 1;
}

} // namespace gillwick
