// The recording back end remembers enough for tests and stays bounded over a long headless session:
// sounds that still last are kept, old one-shots and old calls are let go, every call is counted.
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AudioState;
using engine::RecordingAudioBackend;

// Both limits are read from the back end, so the bounds below follow when they are changed.
constexpr std::size_t kSounds = RecordingAudioBackend::kKeptSounds;
constexpr std::size_t kCalls = RecordingAudioBackend::kKeptCalls;

TEST(RecordingAudioBackend, AnHourOfFramesSettingAVolumeKeepsTheCallLogBounded)
{
    RecordingAudioBackend audio;
    const int zirur = audio.play("zirur.ogg", true, 1.f);
    // 60 minutes of 60 seconds at 60 frames, 216000 calls in all.
    const int frames = 60 * 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        audio.setVolume(zirur, static_cast<float>(frame % 100) / 100.f);
        // The log may grow to twice the kept calls before it is cut, so that is the bound and not
        // kCalls itself. The assertion is fatal, which ends the run at the first frame over it.
        ASSERT_LE(audio.calls().size(), 2 * kCalls) << "frame " << frame;
    }
    // The counts go on past what the log still holds: the dropped calls are in them too.
    EXPECT_EQ(audio.callCount("volume"), static_cast<std::size_t>(frames));
    EXPECT_EQ(audio.callCount("play"), 1u);
    EXPECT_EQ(audio.callCount("stop"), 0u);
    // A name that was never recorded counts as zero.
    EXPECT_EQ(audio.callCount("no such call"), 0u);
    // The last frame is 215999, and 215999 % 100 is 99, so the volume left behind is 0.99.
    EXPECT_FLOAT_EQ(audio.getVolume(zirur), static_cast<float>((frames - 1) % 100) / 100.f);
    EXPECT_EQ(audio.getState(zirur), AudioState::Playing);
}

TEST(RecordingAudioBackend, TheRecentCallsStayInOrder)
{
    RecordingAudioBackend audio;
    const int id = audio.play("a.ogg", true, 1.f);
    // Far more calls than the log keeps, so it has been cut several times when its order is
    // checked.
    const int total = static_cast<int>(5 * kCalls + 17);
    for (int i = 0; i < total; ++i) {
        if (i % 2) {
            audio.pause(id);
        } else {
            audio.resume(id);
        }
    }
    audio.stopAll();
    const auto& calls = audio.calls();
    // However often the log is cut, at least the newest kCalls entries must be left.
    ASSERT_GE(calls.size(), kCalls);
    EXPECT_EQ(calls.back().what, "stopAll");
    // The call concerns no single sound, so it is recorded with -1 for the id.
    EXPECT_EQ(calls.back().id, -1);
    // Walking back from the end: the pause and resume calls alternate, the last one being i = total - 1.
    for (std::size_t back = 1; back < calls.size(); ++back) {
        // With back = 1 the entry just before stopAll is read, and i is total - 1. The walk goes
        // on to the oldest entry, so it also fails if the play call from the start is still in the
        // log.
        const int i = total - static_cast<int>(back);
        SCOPED_TRACE(i);
        ASSERT_EQ(calls[calls.size() - 1 - back].what, i % 2 ? "pause" : "resume");
        ASSERT_EQ(calls[calls.size() - 1 - back].id, id);
    }
    // Together the two counts must give the full total, although most of those calls are no longer
    // in the log.
    EXPECT_EQ(audio.callCount("pause") + audio.callCount("resume"), static_cast<std::size_t>(total));
}

// Two loops that still last, one stopped loop and one early effect are followed by a flood of
// effects, to see which of them survive the dropping of old sounds.
TEST(RecordingAudioBackend, LastingSoundsAreKeptAndOldOneShotsReadAsFinished)
{
    RecordingAudioBackend audio;
    const int music = audio.play("music.ogg", true, 0.5f);
    const int paused = audio.play("ambience.ogg", true, 0.8f);
    audio.pause(paused);
    const int stopped = audio.play("zirur.ogg", true, 1.f);
    audio.stop(stopped);
    const int firstEffect = audio.play("jump.ogg", false, 0.9f);

    const int effects = static_cast<int>(20 * kSounds);
    int lastEffect = -1;
    for (int i = 0; i < effects; ++i) {
        lastEffect = audio.play("coin.ogg", false, 0.9f);
        // The 2 on top stands for the music and the paused ambience, which are kept whatever their
        // age. The rest may reach twice the limit before it is cut.
        ASSERT_LE(audio.sounds().size(), 2 * kSounds + 2) << "after " << i << " effects";
    }

    EXPECT_EQ(audio.getState(music), AudioState::Playing);
    EXPECT_FLOAT_EQ(audio.getVolume(music), 0.5f);
    EXPECT_EQ(audio.getState(paused), AudioState::Paused);
    EXPECT_FLOAT_EQ(audio.getVolume(paused), 0.8f);
    // Stopped sounds read as Error, the same state as for an id that is no longer remembered.
    EXPECT_EQ(audio.getState(stopped), AudioState::Error);
    EXPECT_EQ(audio.getState(firstEffect), AudioState::Error) << "an old one-shot has ended";
    // The newest one-shots are all still there, playing.
    for (int id = lastEffect - static_cast<int>(kSounds) + 1; id <= lastEffect; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(audio.getState(id), AudioState::Playing);
    }
    // Oldest first, with no gaps among the newest.
    const auto& sounds = audio.sounds();
    // Strictly rising ids rule out duplicates as well as a wrong order after old entries were
    // taken out.
    for (std::size_t i = 1; i < sounds.size(); ++i)
        ASSERT_LT(sounds[i - 1].id, sounds[i].id);
    EXPECT_EQ(sounds.back().id, lastEffect);
    EXPECT_EQ(sounds.back().path, "coin.ogg");
    // The 4 are the music, the ambience, the stopped loop and the jump, played before the flood.
    EXPECT_EQ(audio.callCount("play"), static_cast<std::size_t>(effects) + 4);

    // Resuming all wakes the kept paused loop.
    audio.resumeAll();
    EXPECT_EQ(audio.getState(paused), AudioState::Playing);
}

// Exactly as many sounds as the limit: none may be dropped yet, even though each one has finished.
TEST(RecordingAudioBackend, FewSoundsAreAllRemembered)
{
    RecordingAudioBackend audio;
    for (std::size_t i = 0; i < kSounds; ++i) {
        const int id = audio.play("effect" + std::to_string(i) + ".ogg", false, 1.f);
        audio.finish(id);
    }
    ASSERT_EQ(audio.sounds().size(), kSounds);
    EXPECT_EQ(audio.sounds().front().path, "effect0.ogg");
    EXPECT_EQ(audio.sounds().front().state, AudioState::Error);
    // Each sound was played and finished, yet there is one entry per sound: finish stands for the
    // sound ending by itself and is not logged as a call.
    EXPECT_EQ(audio.calls().size(), kSounds);
}

// A clear takes sounds, log and counts together but does not start the ids afresh, so an id from
// before it cannot come to mean a later sound.
TEST(RecordingAudioBackend, ClearForgetsSoundsCallsAndCounts)
{
    RecordingAudioBackend audio;
    const int id = audio.play("a.ogg", true, 1.f);
    audio.setVolume(id, 0.5f);
    audio.clear();
    EXPECT_TRUE(audio.sounds().empty());
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(audio.callCount("play"), 0u);
    EXPECT_EQ(audio.callCount("volume"), 0u);
    EXPECT_EQ(audio.getState(id), AudioState::Error);
    EXPECT_NE(audio.play("b.ogg", false, 1.f), id) << "ids are never reused";
}

} // namespace
