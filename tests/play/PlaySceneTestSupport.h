// A play scene per case on the game's assets: a fresh player record, a fixed clock and generator
// seed, sounds recorded instead of played, and taps delivered through the event dispatcher as a
// finger's are. Frames are 1/60 s unless a case says otherwise.
#pragma once

#include "PlayTestSupport.h"

#include "frontends/AutoPlayer.h"
#include "game/play/BGLayer.h"
#include "game/play/FishLayer.h"
#include "game/play/ObstacleLayer.h"
#include "game/play/PlayScene.h"
#include "game/ui/hub/UILayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"

#include <functional>
#include <string>
#include <vector>

namespace playtest {

class PlaySceneFixture : public PlayFixture {
protected:
    static constexpr double kStartClock = 1700000000;

    void SetUp() override
    {
        PlayFixture::SetUp();
        engine::Clock::install(&clock);
        engine::AudioEngine::setBackend(&audio);
        UserInfo().init();
        UserInfo().layoutScale = 1;
        UserInfo().language = gillwick::LanguageCode::English;
        // A returning player: the first launch's tutorial has been seen (the cases about it say so).
        UserInfo().tutorialSeen = true;
        seed(1234);
    }
    void TearDown() override
    {
        director()->reset();
        engine::AudioEngine::setBackend(nullptr);
        engine::Clock::install(nullptr);
        PlayFixture::TearDown();
    }

    // A new play scene, running.
    gillwick::PlayScene* build()
    {
        auto holder = gillwick::PlayScene::createScene();
        play = dynamic_cast<gillwick::PlayScene*>(holder->getChildByTag(gillwick::PlayScene::kTag));
        director()->runWithScene(holder);
        frame();
        return play;
    }

    void frame(float dt = 1.f / 60)
    {
        clock.advance(dt);
        step(1, dt);
    }
    void frames(int n, float dt = 1.f / 60)
    {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    // Frames until `done` holds (true) or `limit` frames have passed (false).
    bool until(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    engine::Vec2 centre() const
    {
        engine::Size visible = director()->getVisibleSize();
        return director()->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    }
    // A touch that begins and ends at once, where a finger would put it.
    void tap(engine::Vec2 at)
    {
        engine::Touch touch;
        touch.begin(++touchId, at);
        director()->getEventDispatcher().dispatchTouchBegan(touch);
        director()->getEventDispatcher().dispatchTouchEnded(touch);
    }
    void tap() { tap(centre()); }
    void backKey()
    {
        director()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
        director()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }

    // The title tap, then frames until the fish runs.
    bool startRun()
    {
        tap();
        return until([this] { return play->getGameState() == gillwick::kStateRunning; }, 600);
    }
    // The built-in player (perfectly on time) plays until `done` holds or `limit` frames pass.
    bool autoplayUntil(const std::function<bool()>& done, int limit)
    {
        gillwick::AutoPlayer player;
        player.setTimingSpread(0);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (auto at = player.decide(*play, director()->getTotalTime(), centre())) tap(*at);
            frame();
        }
        return done();
    }

    // The files of every sound started so far, in order.
    std::vector<std::string> playedFiles() const
    {
        std::vector<std::string> files;
        for (const auto& sound : audio.sounds())
            files.push_back(sound.path);
        return files;
    }

    gillwick::FishLayer* fish() const { return play->getFishLayer(); }
    gillwick::BGLayer* zirur() const { return play->getBGLayer(); }
    gillwick::UILayer* hub() const { return play->getUILayer(); }

    engine::ManualClock clock{kStartClock, 5000};
    engine::RecordingAudioBackend audio;
    gillwick::PlayScene* play = nullptr;
    int touchId = 0;
};

} // namespace playtest
