// Deterministic noise: a xorshift generator seeded by the recipe, never by the clock, so the
// same recipe always gives the same samples.
#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen::synth {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    std::uint32_t nextBits()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double uniform() { return (nextBits() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    float white() { return static_cast<float>(uniform() * 2.0 - 1.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

// A stable seed from a name (FNV-1a), for per-file generators.
inline std::uint32_t seedFromName(std::string_view name)
{
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace assetgen::synth
