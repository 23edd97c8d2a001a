// Shared by the meta screens' tests: the play fixture (a headless director on the game's assets)
// with a host and an audio back end that remember every call, and a finger.
#pragma once

#include "play/PlayTestSupport.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Touch.h"
#include "engine/platform/RecordingHost.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace metatest {

class MetaFixture : public playtest::PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        engine::Host::install(&host);
        engine::AudioEngine::setBackend(&audio);
        gillwick::SoundManager::getInstance()->setMute(false);
        UserInfo().titlePoster = 0;
        UserInfo().newAchievementFlags = {};
        UserInfo().bannerQueue.clear();
        UserInfo().notificationsOn = 1;
    }
    void TearDown() override
    {
        director()->reset();
        engine::AudioEngine::setBackend(nullptr);
        engine::Host::install(nullptr);
        PlayFixture::TearDown();
    }

    // A finger that goes down at `from`, moves through `path` and lifts at its last point.
    void drag(engine::Vec2 from, std::initializer_list<engine::Vec2> path)
    {
        engine::Touch t;
        t.begin(++touchId, from);
        auto& events = director()->getEventDispatcher();
        events.dispatchTouchBegan(t);
        for (engine::Vec2 p : path) {
            t.moveTo(p);
            events.dispatchTouchMoved(t);
        }
        events.dispatchTouchEnded(t);
    }
    void tap(engine::Vec2 at) { drag(at, {}); }
    void tapNode(const engine::Node* node)
    {
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    void backKey()
    {
        director()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
        director()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }
    // Runs `seconds` of frames.
    void run(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        step(frames, 1.f / 60);
    }

    // How often the sound effect's file was played.
    int plays(gillwick::SoundEffect effect) const
    {
        const std::string file = gillwick::kSoundEffectFiles[static_cast<std::size_t>(effect)];
        return static_cast<int>(std::count_if(audio.sounds().begin(), audio.sounds().end(),
                                              [&](const auto& sound) { return sound.path.ends_with(file); }));
    }
    // The host calls of `method`, their arguments.
    std::vector<std::vector<std::string>> calls(const std::string& method) const
    {
        std::vector<std::vector<std::string>> found;
        for (const auto& call : host.calls())
            if (call.method == method) found.push_back(call.args);
        return found;
    }

    engine::RecordingHost host;
    engine::RecordingAudioBackend audio;
    int touchId = 0;
};

} // namespace metatest
