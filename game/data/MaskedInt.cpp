#include "game/data/MaskedInt.h"

#include <chrono>

namespace gillwick {

std::uint32_t MaskedInt::nextKey()
{
    // splitmix64 over a process-wide counter that starts from the start-up time and an address
    // (different each run under address randomisation); a key of 0 would leave the value plain.
    static std::uint64_t counter = [] {
        static const int anchor = 0;
        auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&anchor));
        return (address << 16) ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    for (;;) {
        std::uint64_t z = (counter += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        auto key = static_cast<std::uint32_t>(z);
        if (key != 0) return key;
    }
}

} // namespace gillwick
