// Renders and encodes every sound of the game. Jobs are independent, so they are spread over
// the machine's cores; the output does not depend on the order they finish in.
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/SoundJob.h"

#include "tools/assetgen/audio/synth/Noise.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

namespace assetgen {

namespace audio {

namespace {

// Peak normalisation alone makes dense sounds (a square wave, a siren) far louder than sparse
// ones; their level is capped by RMS as well.
void level(synth::Buffer& b, float peak, float maxRms)
{
    synth::normalize(b, peak);
    double sum = 0;
    for (float s : b)
        sum += static_cast<double>(s) * s;
    const double rms = b.empty() ? 0.0 : std::sqrt(sum / b.size());
    if (rms > maxRms) {
        for (float& s : b)
            s = static_cast<float>(s * (maxRms / rms));
    }
}

} // namespace

synth::Sound oneShot(synth::Buffer b, int rate, float peak)
{
    level(b, peak, 0.25f);
    synth::fadeEdges(b, rate);
    return {rate, std::move(b)};
}

synth::Sound loopSound(synth::Buffer b, int rate, float peak)
{
    level(b, peak, 0.22f);
    return {rate, std::move(b)};
}

} // namespace audio

namespace {

bool usable(const synth::Sound& s, std::string& why)
{
    if (s.samples.empty()) return why = "the recipe rendered nothing", false;
    for (float v : s.samples) {
        if (!std::isfinite(v)) return why = "the recipe rendered a non-finite sample", false;
    }
    return true;
}

} // namespace

bool generateAudio(const std::filesystem::path& out)
{
    std::vector<audio::SoundJob> jobs;
    for (auto part :
         {audio::effectJobs, audio::musicJobs, audio::voiceJobs, audio::jumpJobs, audio::zirurJobs}) {
        std::vector<audio::SoundJob> more = part();
        std::move(more.begin(), more.end(), std::back_inserter(jobs));
    }
    std::set<std::string> seen;
    for (const audio::SoundJob& j : jobs) {
        if (!seen.insert(j.path).second) {
            std::fprintf(stderr, "assetgen: two recipes write %s\n", j.path.c_str());
            return false;
        }
    }

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex logLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const audio::SoundJob& job = jobs[i];
            const synth::Sound sound = job.make();
            std::string why;
            if (!usable(sound, why)) {
                std::lock_guard<std::mutex> lock(logLock);
                std::fprintf(stderr, "assetgen: %s: %s\n", job.path.c_str(), why.c_str());
                ok = false;
                continue;
            }
            // The serial number comes from the name: fixed, and different for every file.
            const float quality = sound.sampleRate >= audio::kMusicRate ? 0.4f : 0.3f;
            if (!writeOggVorbis(out / job.path, sound, synth::seedFromName(job.path), quality)) ok = false;
        }
    };
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < cores; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    return ok;
}

} // namespace assetgen
