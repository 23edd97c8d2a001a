// An int that is never held in memory as its plain value, so that a memory editor searching for a
// known count (coins, best score) does not find it. Reads and writes look like a plain int.
//
// Each write picks a fresh key, so the stored pattern changes even when the value does not. The
// keys come from a source of their own, never from the game's random generator, so masking draws
// nothing that the game's randomness depends on. Arithmetic saturates at the int range instead of
// overflowing.
#pragma once

#include <cstdint>
#include <limits>

namespace gillwick {

class MaskedInt {
public:
    MaskedInt(int value = 0) { set(value); } // NOLINT: used as a plain int on purpose
    MaskedInt(const MaskedInt& other) { set(other.get()); }
    MaskedInt& operator=(const MaskedInt& other)
    {
        set(other.get());
        return *this;
    }
    MaskedInt& operator=(int value)
    {
        set(value);
        return *this;
    }

    int get() const { return static_cast<int>(masked_ ^ key_); }
    operator int() const { return get(); } // NOLINT

    MaskedInt& operator+=(int amount)
    {
        set(saturatingAdd(get(), amount));
        return *this;
    }
    MaskedInt& operator-=(int amount)
    {
        set(saturatingAdd(get(), amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                           : -amount));
        return *this;
    }
    MaskedInt& operator++() { return *this += 1; }
    MaskedInt& operator--() { return *this -= 1; }
    int operator++(int)
    {
        int before = get();
        *this += 1;
        return before;
    }
    int operator--(int)
    {
        int before = get();
        *this -= 1;
        return before;
    }

    static int saturatingAdd(int a, int b)
    {
        std::int64_t sum = std::int64_t{a} + b;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }

    // The raw stored pattern; for tests that check the plain value is not in memory.
    std::uint32_t storedPattern() const { return masked_; }

private:
    void set(int value)
    {
        key_ = nextKey();
        masked_ = static_cast<std::uint32_t>(value) ^ key_;
    }
    static std::uint32_t nextKey();

    std::uint32_t masked_ = 0;
    std::uint32_t key_ = 0;
};

} // namespace gillwick
