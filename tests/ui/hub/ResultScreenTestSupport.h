// The result screen's pieces on their own, owned by the test as the hub would own them: the game's
// assets, a fresh player record, clocks that move only with the frames, sounds recorded, and a
// scripted host answering the bridge (no video unless a case offers one).
#pragma once

#include "play/PlayTestSupport.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RecordingHost.h"

#include <algorithm>
#include <string>
#include <vector>

namespace resulttest {

class ResultScreenFixture : public playtest::PlayFixture {
protected:
    // Long after the device booted, so a gift taken hours ago still has a boot time above 0.
    static constexpr double kWallClock = 1700000000;
    static constexpr double kBootClock = 100000;

    void SetUp() override
    {
        PlayFixture::SetUp();
        engine::Clock::install(&clock);
        engine::AudioEngine::setBackend(&audio);
        engine::Host::install(&host);
        UserInfo().init();
        UserInfo().layoutScale = 1;
        UserInfo().language = gillwick::LanguageCode::English;
        seed(1234);
    }
    void TearDown() override
    {
        director()->reset();
        engine::Host::install(nullptr);
        engine::AudioEngine::setBackend(nullptr);
        engine::Clock::install(nullptr);
        PlayFixture::TearDown();
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            step(1, 1.f / 60);
        }
    }
    // Seconds of frames.
    void wait(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // The free gift was last taken `secondsAgo` seconds ago (by both clocks).
    void giftTaken(double secondsAgo)
    {
        UserInfo().giftUptime = static_cast<float>(clock.bootSeconds() - secondsAgo);
        UserInfo().giftWallTime = static_cast<int>(clock.wallSeconds() - secondsAgo);
    }
    void offerVideo(bool available) { host.answer("isVideoAvailable", engine::HostValue::ofBool(available)); }

    void press(engine::Vec2 at)
    {
        touch.begin(++touchId, at);
        director()->getEventDispatcher().dispatchTouchBegan(touch);
    }
    void moveTo(engine::Vec2 at)
    {
        touch.moveTo(at);
        director()->getEventDispatcher().dispatchTouchMoved(touch);
    }
    void release(engine::Vec2 at)
    {
        touch.moveTo(at);
        director()->getEventDispatcher().dispatchTouchEnded(touch);
    }
    void tap(engine::Vec2 at)
    {
        press(at);
        release(at);
    }
    static engine::Vec2 middleOf(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    int soundCount(const std::string& file) const
    {
        return static_cast<int>(
            std::count_if(audio.sounds().begin(), audio.sounds().end(), [&](const auto& s) {
                return s.path.size() >= file.size() &&
                       s.path.compare(s.path.size() - file.size(), file.size(), file) == 0;
            }));
    }
    int hostCalls(const std::string& method) const
    {
        const std::vector<std::string> methods = host.methods();
        return static_cast<int>(std::count(methods.begin(), methods.end(), method));
    }

    engine::ManualClock clock{kWallClock, kBootClock};
    engine::RecordingAudioBackend audio;
    engine::RecordingHost host;
    engine::Touch touch;
    int touchId = 0;
};

} // namespace resulttest
