// Every sound file the sound tables name exists and is a valid Ogg Vorbis stream; looped sounds
// (ambience, music, Zirur) join without a click.
#include "assets/text/AssetFolder.h"

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using namespace assettest;

// The fixed effects, by number.
const char* const kEffects[45] = {
    "soundsAndroid/Background_water.ogg",
    "soundsAndroid/gameStart.ogg",
    "soundsAndroid/zovuvu.ogg",
    "soundsAndroid/landing1.ogg",
    "soundsAndroid/landing2.ogg",
    "soundsAndroid/landing3.ogg",
    "soundsAndroid/crash.ogg",
    "soundsAndroid/capsule.ogg",
    "soundsAndroid/gone.ogg",
    "soundsAndroid/gameOver.ogg",
    "soundsAndroid/button.ogg",
    "soundsAndroid/button_notwork.ogg",
    "soundsAndroid/draw_start.ogg",
    "soundsAndroid/draw_zoomin.ogg",
    "soundsAndroid/draw_ballopen.ogg",
    "soundsAndroid/scroll.ogg",
    "soundsAndroid/Fanfare_new.ogg",
    "soundsAndroid/Fanfare_normal.ogg",
    "soundsAndroid/gift_idle_01.ogg",
    "soundsAndroid/gift_idle_02.ogg",
    "soundsAndroid/gift_idle_03.ogg",
    "soundsAndroid/gift_tap.ogg",
    "soundsAndroid/gift_open.ogg",
    "soundsAndroid/coin_raining_short.ogg",
    "soundsAndroid/coin_raining_normal.ogg",
    "soundsAndroid/coin_raining.ogg",
    "soundsAndroid/eat_boost_fever.ogg",
    "soundsAndroid/eat_boost_coin.ogg",
    "soundsAndroid/eat_boost_slow.ogg",
    "soundsAndroid/eat_boost_score.ogg",
    "soundsAndroid/eat_boost_shiled.ogg",
    "soundsAndroid/spike_crash_01.ogg",
    "soundsAndroid/spike_crash_02.ogg",
    "soundsAndroid/spike_crash_03.ogg",
    "soundsAndroid/get_coin_01.ogg",
    "soundsAndroid/get_coin_02.ogg",
    "soundsAndroid/get_coin_03.ogg",
    "soundsAndroid/get_coin_04.ogg",
    "soundsAndroid/shiled_crash.ogg",
    "soundsAndroid/score_reset.ogg",
    "soundsAndroid/death_hat_leather.ogg",
    "soundsAndroid/death_hat_iron.ogg",
    "soundsAndroid/best_score.ogg",
    "soundsAndroid/button_appear.ogg",
    "sounds/goldenfish_getcoin.ogg",
};

// A set is a name plus its variant numbers; setFile turns each pair into one file name. The
// numbers need not start at 1 or be contiguous.
struct SoundSet {
    const char* name;
    std::vector<int> variants;
};

// The skins' sound sets: jump sets, boost voices and voice sets (names and variant numbers).
const SoundSet kJumpSets[] = {{"default", {1, 2, 3}}, {"hiphop", {1, 2, 3, 4}}, {"slapstick", {1, 2, 3, 4}},
                              {"ghost", {1, 2, 3}},   {"deepsea", {1, 2, 3}},   {"goldenfish", {1, 2, 3}}};
// The same name may appear in several rows and the same variant in two of them: ninja 3, indian 4
// and pirate 1 and 2 each occur twice. The rows below add up to 60 files, 56 of them distinct;
// namedSounds drops the repeats.
const SoundSet kVoiceSets[] = {
    // boost voices
    {"man", {1}},
    {"woman", {5}},
    {"pirate", {4, 5}},
    {"albert", {5}},
    {"koreancrown", {5}},
    {"ninja", {3}},
    {"indian", {4}},
    // voice sets
    {"man", {2, 3, 6, 7}},
    {"war", {1, 2, 3}},
    {"woman", {1, 2, 3, 4}},
    {"horse", {1, 2, 3}},
    {"pirate", {1, 2, 3}},
    {"pig", {1, 2, 3}},
    {"sleep", {1, 2}},
    {"magic", {1, 2, 3}},
    {"man", {4, 5}},
    {"albert", {1, 2, 3, 4}},
    {"koreancrown", {1, 2, 3, 4}},
    {"ninja", {1, 2, 3}},
    {"pirate", {1, 2, 6}},
    {"lumberjack", {1, 2, 3}},
    {"seonbi", {1, 2, 3, 4}},
    {"indian", {1, 2, 3, 4}}};
const char* const kMusic[] = {"clock",  "clockwisemarch", "80s",   "indian_01",    "BanjoWind",
                              "korean", "MiddleAge",      "nonla", "QuestionMark", "goldenfish"};
const char* const kZirurSets[] = {"default", "hiphop", "war", "horse",   "pirate", "slapstick", "sleep",
                                  "ghost",   "elvis",  "999", "deepsea", "killer", "ninja",     "middleage"};

// Pads the variant to two digits, so the jump prefix with "default" and 1 gives
// soundsAndroid/jump/jump_default_01.ogg. A result longer than 127 characters would be cut off to
// fit the buffer.
std::string setFile(const char* prefix, const char* name, int variant)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s%s_%02d.ogg", prefix, name, variant);
    return buf;
}

// The loop flag decides which rules a file must meet: looped sounds may be longer and have their
// seam checked, the others must end quietly.
struct Named {
    std::string path;
    bool loop;
};

// Every file the tables name, once (boost voices and voice sets share files).
std::vector<Named> namedSounds()
{
    std::vector<Named> out;
    // The bound must follow the size of kEffects. Index 0, the background water, is the one looped
    // sound among the fixed effects.
    for (int i = 0; i < 45; ++i)
        out.push_back({kEffects[i], i == 0});
    for (const SoundSet& s : kJumpSets)
        for (int v : s.variants)
            out.push_back({setFile("soundsAndroid/jump/jump_", s.name, v), false});
    for (const SoundSet& s : kVoiceSets)
        for (int v : s.variants)
            out.push_back({setFile("soundsAndroid/voice/voice_", s.name, v), false});
    for (const char* m : kMusic)
        out.push_back({std::string("soundsAndroid/music/music_") + m + ".ogg", true});
    for (const char* z : kZirurSets)
        out.push_back({std::string("soundsAndroid/zirur/zirur_") + z + ".ogg", true});
    // Removes repeated paths while keeping table order. The first entry for a path wins together
    // with its loop flag; the repeats here are all voices, which are never looped.
    std::set<std::string> seen;
    std::vector<Named> unique;
    for (const Named& n : out) {
        if (seen.insert(n.path).second) unique.push_back(n);
    }
    return unique;
}

// The result of decoding one file. A non-empty error means the other fields are not to be relied
// on: samples may be empty or hold just the part read before the failure.
struct Decoded {
    std::string error; // empty when the stream was read
    int channels = 0;
    long rate = 0;
    std::vector<float> samples; // the first channel
};

// Reads the whole file through vorbisfile into memory and reports trouble in the error field
// instead of failing the test itself, so each caller can assert under its own trace.
Decoded decode(const std::filesystem::path& path)
{
    Decoded d;
    OggVorbis_File vf;
    // When opening fails, vorbisfile has already released what it took, so this early return needs
    // no ov_clear.
    if (ov_fopen(path.string().c_str(), &vf) != 0) {
        d.error = "not an Ogg Vorbis stream (or missing)";
        return d;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    // The length the stream claims for itself, in samples per channel. It is compared with the
    // number really decoded once the loop is done.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns at most 4096 samples per channel, often fewer, so the loop runs until it gets 0
        // at the end of the stream or a negative error code. The buffer belongs to the decoder and
        // is valid until the next read, hence the copy below.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            d.error = "decoding failed";
            break;
        }
        if (n == 0) break;
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    // A truncated or badly written file can decode without an error and still come up short. An
    // earlier decoding error is kept, as it says more than the length would.
    if (d.error.empty() && total != static_cast<ogg_int64_t>(d.samples.size()))
        d.error = "length does not match its stream";
    // Closes the file as well as freeing the decoder, and is reached after a failed read too,
    // since the loop breaks instead of returning.
    ov_clear(&vf);
    return d;
}

// Root mean square of count samples starting at from. The caller must keep the range inside the
// vector and count above zero, because neither is checked. The sum is kept in double so that many
// small squares are not lost to rounding.
float rms(const std::vector<float>& s, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / count));
}

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing folder is
        // reported once instead of once per sound.
        ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
    }
};

TEST_F(SoundFiles, EveryNamedSoundIsAPlayableVorbisStream)
{
    const std::vector<Named> sounds = namedSounds();
    // 45 effects, 20 jumps, 56 distinct voices, 10 music tracks and 14 Zirur loops make 145. A
    // change to any table has to be matched here.
    EXPECT_EQ(sounds.size(), 145u);
    for (const Named& s : sounds) {
        SCOPED_TRACE(s.path);
        const Decoded d = decode(assetRoot() / s.path);
        // The two fatal checks protect what follows: the length is divided by the rate and the
        // last sample is read with back(). They also end the test at the first broken file.
        ASSERT_EQ(d.error, "");
        ASSERT_FALSE(d.samples.empty()) << "no samples";
        EXPECT_EQ(d.channels, 1);
        EXPECT_TRUE(d.rate == 22050 || d.rate == 44100) << d.rate;
        const double seconds = static_cast<double>(d.samples.size()) / d.rate;
        EXPECT_GE(seconds, 0.02);
        // The duration is samples divided by rate: 66150 samples at 22050 Hz are 3 seconds, fine
        // for a one-shot.
        EXPECT_LE(seconds, s.loop ? 16.5 : 4.0);
        float peak = 0;
        for (float v : d.samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << "(nearly) silent";
        EXPECT_LE(peak, 1.0f) << "clips";
        if (!s.loop) {
            // A one-shot ends at rest: stopping on a loud sample clicks.
            EXPECT_LT(std::fabs(d.samples.back()), 0.02f);
        }
    }
}

// The loop point: the jump from the last sample to the first is no larger than the sound's own
// sample-to-sample steps, and neither end is faded (which would leave a gap at every repeat).
TEST_F(SoundFiles, LoopsJoinWithoutAClick)
{
    for (const Named& s : namedSounds()) {
        if (!s.loop) continue;
        SCOPED_TRACE(s.path);
        const Decoded d = decode(assetRoot() / s.path);
        ASSERT_EQ(d.error, "");
        // Being longer than a second also guarantees that every window and index used below fits
        // inside the sound.
        ASSERT_GT(d.samples.size(), static_cast<std::size_t>(d.rate)) << "a loop shorter than a second";
        const std::vector<float>& x = d.samples;
        std::vector<float> steps(x.size() - 1);
        for (std::size_t i = 1; i < x.size(); ++i)
            steps[i - 1] = std::fabs(x[i] - x[i - 1]);
        // Puts the step that 99.5 percent of the others do not exceed at its sorted place, without
        // a full sort. With 22050 steps that is index 21939. The steps are out of order
        // afterwards, so the local average further down goes back to the samples.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 995 / 1000, steps.end());
        const float typical = steps[steps.size() * 995 / 1000];
        const float seam = std::fabs(x.front() - x.back());
        // The floor of 0.002 keeps very quiet or smooth loops from failing over a seam nobody
        // could hear.
        EXPECT_LE(seam, std::max(typical, 0.002f));
        // And against the steps right beside it, where a cut would stand out most.
        const std::size_t near = 32;
        // Sums 31 steps after the start and 31 before the end, then divides by 62 to get their
        // average size.
        double local = 0;
        for (std::size_t i = 1; i < near; ++i)
            local += std::fabs(x[i] - x[i - 1]) + std::fabs(x[x.size() - i] - x[x.size() - i - 1]);
        local /= 2.0 * (near - 1);
        EXPECT_LE(seam, std::max(4.0 * local, 0.01)) << "steps beside the seam average " << local;

        // No fade at either end: the last and first 5 ms keep the level of the 50 ms beside them.
        const auto shortWindow = static_cast<std::size_t>(d.rate / 200),
                   longWindow = static_cast<std::size_t>(d.rate / 20);
        // At 22050 Hz the windows are 110 and 1102 samples, at 44100 Hz 220 and 2205. A steady
        // sound faded in evenly over the whole 55 ms would have a head at about 0.09 of the level
        // after it, well under the 0.25 required.
        const float head = rms(x, 0, shortWindow), afterHead = rms(x, shortWindow, longWindow);
        const float tail = rms(x, x.size() - shortWindow, shortWindow),
                    beforeTail = rms(x, x.size() - shortWindow - longWindow, longWindow);
        // Where the sound is nearly silent beside the edge, the ratio says nothing about a fade,
        // so it is not checked.
        if (afterHead > 0.02f) {
            EXPECT_GT(head, 0.25f * afterHead) << "fades in";
        }
        if (beforeTail > 0.02f) {
            EXPECT_GT(tail, 0.25f * beforeTail) << "fades out";
        }
    }
}

// Compares the tables with the separate list of asset names. It works one way: a listed Ogg file
// must be in a table and on disk, while a table entry absent from the list is not reported here.
TEST_F(SoundFiles, EverySoundInTheAssetListIsMade)
{
    std::set<std::string> made;
    for (const Named& s : namedSounds())
        made.insert(s.path);
    std::size_t listed = 0;
    for (const std::string& name : readList(GILLWICK_ASSET_NAMES_FILE)) {
        // The length test comes first because compare throws when its start position lies beyond
        // the end, which the unsigned subtraction would cause for a shorter name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ogg") != 0) continue;
        ++listed;
        EXPECT_TRUE(made.count(name)) << name << " is listed but no table names it";
        EXPECT_TRUE(std::filesystem::is_regular_file(assetRoot() / name)) << name;
    }
    // Without a minimum count an empty list would pass, as the loop would check nothing.
    EXPECT_GT(listed, 100u) << "cannot read " << GILLWICK_ASSET_NAMES_FILE;
}

} // namespace
