// The particles' own random numbers. They must not draw from the game's process-wide generator:
// how many particles a frame emits would then change the game's own sequence of choices.
#pragma once

#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    // Each new generator starts on its own sequence, reproducibly for a given creation order.
    ParticleRandom();
    explicit ParticleRandom(std::uint64_t seed) { seed_(seed); }

    // Uniform in [-1, 1).
    float minus1To1()
    {
        // xorshift64*: fast, and far better than needed for spreading particles.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        std::uint64_t bits = state_ * 0x2545F4914F6CDD1DULL;
        return static_cast<float>(static_cast<std::int64_t>(bits) >> 40) * (1.0f / 8388608.0f);
    }

private:
    void seed_(std::uint64_t seed)
    {
        // splitmix64 step, so that neighbouring seeds give unrelated sequences (and never 0).
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        state_ = (z ^ (z >> 31)) | 1;
    }
    std::uint64_t state_ = 1;
};

} // namespace engine
