#include "engine/base/Random48.h"

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask48 = (1ULL << 48) - 1;
} // namespace

Random48& Random48::getInstance()
{
    static Random48 instance;
    return instance;
}

void Random48::seed(long seedValue)
{
    // Only the low 32 bits of the seed count, as in the C library.
    auto high = static_cast<std::uint32_t>(seedValue);
    state_ = (static_cast<std::uint64_t>(high) << 16) | 0x330E;
}

void Random48::step() { state_ = (state_ * kMultiplier + kIncrement) & kMask48; }

long Random48::next()
{
    step();
    return static_cast<long>(state_ >> 17);
}

double Random48::nextDouble()
{
    step();
    return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

} // namespace engine
