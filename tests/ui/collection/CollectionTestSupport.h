// Shared by the collection screens' tests: the meta fixture (assets, a recording host and audio, a
// finger) with clocks that move only with the frames, the host's boot clock agreeing with them.
#pragma once

#include "ui/meta/MetaTestSupport.h"

#include "engine/platform/Clock.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace collectiontest {

class CollectionFixture : public metatest::MetaFixture {
protected:
    static constexpr double kWallClock = 1700000000;
    static constexpr double kBootClock = 100000;

    void SetUp() override
    {
        MetaFixture::SetUp();
        engine::Clock::install(&clock);
        answerBootClock();
        UserInfo().init();
        UserInfo().layoutScale = 1;
        UserInfo().language = gillwick::LanguageCode::English;
        seed(4321);
    }
    void TearDown() override
    {
        director()->reset();
        engine::Clock::install(nullptr);
        MetaFixture::TearDown();
    }
    void answerBootClock()
    {
        host.answer("getCurrentTimeSinceLastBootInSec",
                    engine::HostValue::ofFloat(static_cast<float>(clock.bootSeconds())));
    }
    // Frames for `seconds`, the clocks moving with them.
    void wait(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            clock.advance(1.0 / 60);
            answerBootClock();
            step(1, 1.f / 60);
        }
    }
    // Frames until `done` holds, at most `limit` seconds; whether it came to hold.
    template <class Done> bool waitFor(Done done, float limit)
    {
        for (float t = 0; t < limit; t += 1.f / 60) {
            if (done()) return true;
            wait(1.f / 60);
        }
        return done();
    }

    engine::ManualClock clock{kWallClock, kBootClock};
};

} // namespace collectiontest
