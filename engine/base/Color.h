// Colours: 8-bit RGB and RGBA, and float RGBA for the renderer and particles.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Plain colour values that start as opaque white and compare channel by channel. A Color3B gains
// an alpha to become a Color4B, which divides by 255 to become a Color4F; toColor4B goes back.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_)
    {
    }
    constexpr Color4B(Color3B c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit, so the change of scale from 0..255 to 0..1 has to be spelled out: 51 becomes 0.2.
    constexpr explicit Color4F(Color4B c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f)
    {
    }
    constexpr bool operator==(const Color4F&) const = default;

    Color4B toColor4B() const
    {
        auto channel = [](float v) {
            // Clamps first, since casting a float beyond the 8-bit range is undefined; the added
            // 0.5 rounds where the cast would truncate: 0.5 gives 128, 1.5 gives 255.
            return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
        };
        return {channel(r), channel(g), channel(b), channel(a)};
    }
};

} // namespace engine
