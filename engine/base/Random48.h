// The process-wide 48-bit linear congruential generator, with the exact semantics of POSIX
// srand48/lrand48/drand48, so every platform draws the same numbers from the same seed.
#pragma once

#include <cstdint>

namespace engine {

class Random48 {
public:
    static Random48& getInstance();

    // srand48: high 32 bits of the state from the seed, low 16 bits 0x330E.
    void seed(long seedValue);
    // lrand48: a number in [0, 2^31).
    long next();
    // drand48: a double in [0, 1).
    double nextDouble();
    // A choice among n things: next() modulo n (n > 0).
    int nextBelow(int n) { return static_cast<int>(next() % n); }

    std::uint64_t state() const { return state_; }
    // Puts back a state taken by state(), so a side trip through the generator leaves no trace.
    void restore(std::uint64_t state) { state_ = state & ((1ULL << 48) - 1); }

private:
    void step();
    std::uint64_t state_ = 0x1234ABCD330EULL; // the C library's state before any seed
};

} // namespace engine
