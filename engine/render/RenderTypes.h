// What nodes hand the renderer: coloured, textured vertices in design coordinates, drawn as
// indexed triangles with a blend function.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

struct Vertex {
    Vec2 position; // design coordinates (world space)
    Color4B color;
    Vec2 texCoord; // 0..1, v = 0 at the top of the image
};

// A sprite's four corners.
struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

// GL blend factors, as the asset formats spell them.
namespace BlendFactor {
inline constexpr std::uint32_t Zero = 0;
inline constexpr std::uint32_t One = 1;
inline constexpr std::uint32_t SrcColor = 0x0300;
inline constexpr std::uint32_t OneMinusSrcColor = 0x0301;
inline constexpr std::uint32_t SrcAlpha = 0x0302;
inline constexpr std::uint32_t OneMinusSrcAlpha = 0x0303;
inline constexpr std::uint32_t DstAlpha = 0x0304;
inline constexpr std::uint32_t OneMinusDstAlpha = 0x0305;
inline constexpr std::uint32_t DstColor = 0x0306;
inline constexpr std::uint32_t OneMinusDstColor = 0x0307;
inline constexpr std::uint32_t SrcAlphaSaturate = 0x0308;
} // namespace BlendFactor

struct BlendFunc {
    std::uint32_t src = BlendFactor::SrcAlpha;
    std::uint32_t dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaPremultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendFunc disable() { return {BlendFactor::One, BlendFactor::Zero}; }
};

} // namespace engine
