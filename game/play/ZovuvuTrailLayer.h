// The ribbon behind the fish: the engine's motion streak, except that a new point starts at 125 of
// 255 and fades from there, so the trail never hides what it passes over.
#pragma once

#include "engine/scene/MotionStreak.h"

#include <string>

namespace gillwick {

class ZovuvuTrailLayer : public engine::MotionStreak {
public:
    static constexpr float kMaxOpacity = 125;

    // Null when `fadeSeconds` is not positive; a missing texture leaves a plain white ribbon.
    static engine::RefPtr<ZovuvuTrailLayer> create(float fadeSeconds, float minSegment, float strokeWidth,
                                                   engine::Color3B color, const std::string& textureFile);

protected:
    float pointOpacity(float fade) const override { return fade * kMaxOpacity; }
};

} // namespace gillwick
