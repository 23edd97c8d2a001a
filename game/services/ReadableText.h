// Texts whose colours sit close to the art behind them (red on the orange disc, black on Zirur's
// body, white on the light-blue disc) keep their colours and get an outline that meets the WCAG
// contrast ratio against the text: one rule for every such label.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

inline constexpr engine::Color4B kDarkOutline{40, 10, 0, 255};
inline constexpr engine::Color4B kLightOutline{255, 255, 255, 255};

// WCAG 2 relative luminance and contrast ratio (1 to 21).
inline double relativeLuminance(engine::Color3B c)
{
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
inline double contrastRatio(engine::Color3B a, engine::Color3B b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The outline of the two that stands further from the text's colour.
inline void outlineForContrast(engine::Label* label, engine::Color3B drawnColor)
{
    if (!label) return;
    const engine::Color3B dark{kDarkOutline.r, kDarkOutline.g, kDarkOutline.b};
    const engine::Color3B light{kLightOutline.r, kLightOutline.g, kLightOutline.b};
    const bool useDark = contrastRatio(drawnColor, dark) >= contrastRatio(drawnColor, light);
    label->setOutline(useDark ? kDarkOutline : kLightOutline, std::max(2.f, label->getFontSize() * 0.07f));
}

} // namespace gillwick
