// The layout scale of the clock disc and of what is laid over it (the result panel): the record's
// layoutScale, which grows them on tall screens, held down where the disc would then be wider than
// the visible width (a 20:9 phone shows 533 points of the design's 640; the disc at 1.25 is 668).
#pragma once

#include "game/data/UserInfo.h"
#include "game/services/VisibleFit.h"

#include <cmath>

namespace gillwick {

inline constexpr float kDiscDesignWidth = 534; // the disc's diameter at layout scale 1
inline constexpr float kDiscMargin = 20;       // kept free beside it, as the design leaves more

inline float discLayoutScale()
{
    const float recorded = UserInfo::getInstance()->layoutScale;
    const float scale = std::isfinite(recorded) && recorded > 0 ? recorded : 1;
    return scale * visibleWidthFit(kDiscDesignWidth * scale, kDiscMargin);
}

} // namespace gillwick
