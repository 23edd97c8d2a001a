// Layouts drawn for the design width (640) on a screen whose visible part is narrower (a tall
// phone shows 524 of them, or less): a group scales down until it fits, never up, so wherever it
// fits it stays exactly as designed.
#pragma once

#include "engine/core/Director.h"
#include "engine/scene/Label.h"

#include <cmath>

namespace gillwick {

// The scale that brings `width` points, with `margin` free on either side, within the visible
// width: 1 where they fit already.
inline float visibleWidthFit(float width, float margin = 0)
{
    const float room = engine::Director::getInstance()->getVisibleSize().width - 2 * margin;
    if (!(width > 0) || !std::isfinite(width) || !(room > 0) || width <= room) return 1;
    return room / width;
}

// The same for a height within the visible height.
inline float visibleHeightFit(float height, float margin = 0)
{
    const float room = engine::Director::getInstance()->getVisibleSize().height - 2 * margin;
    if (!(height > 0) || !std::isfinite(height) || !(room > 0) || height <= room) return 1;
    return room / height;
}

// A one-line label at `scale`, drawn smaller where its text is wider than `room` points: a long
// name in one language must not run off the screen, nor wrap onto what lies below it.
inline void fitLabelToWidth(engine::Label* label, float room, float scale = 1)
{
    if (!label) return;
    const float width = label->getContentSize().width * scale;
    label->setScale(width > room && room > 0 ? scale * room / width : scale);
}

} // namespace gillwick
