/*
 * Builds the trail in two steps, construction and then the set-up with its fade and stroke, and
 * returns null if either fails, so a caller never holds a half-made ribbon.
 */
#include "game/play/ZovuvuTrailLayer.h"

namespace gillwick {

engine::RefPtr<ZovuvuTrailLayer> ZovuvuTrailLayer::create(float fadeSeconds, float minSegment,
                                                          float strokeWidth, engine::Color3B color,
                                                          const std::string& textureFile)
{
    auto trail = engine::createWithInit<ZovuvuTrailLayer>();
    if (!trail || !trail->initWithFade(fadeSeconds, minSegment, strokeWidth, color, textureFile))
        return nullptr;
    return trail;
}

} // namespace gillwick
