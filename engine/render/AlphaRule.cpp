/*
 * Sorts a draw into the first case that fits: a premultiplied texture, then a straight one on a
 * shared page, then everything else, which keeps the blend it was given.
 */
#include "engine/render/AlphaRule.h"

namespace engine {

AlphaPlan planAlpha(const AlphaInput& in)
{
    AlphaPlan plan;
    plan.blend = in.blend;
    const BlendFunc normal = BlendFunc::alphaNonPremultiplied(), additive = BlendFunc::additive();
    if (in.textured && in.premultipliedTexture) {
        if (plan.blend.src == BlendFactor::SrcAlpha) plan.blend.src = BlendFactor::One;
        plan.premultiplyColour = expectsPremultipliedSource(plan.blend.src);
        // SRC_ALPHA, ONE has become ONE, ONE above, so both match; with alpha 0 the new
        // destination factor is 1 - 0 = 1, which still adds in full.
        if (!in.customProgram && plan.blend == BlendFunc{BlendFactor::One, BlendFactor::One}) {
            plan.blend = BlendFunc::alphaPremultiplied();
            plan.zeroAlpha = true;
        }
        return plan;
    }
    const bool ownShader = in.textured && !in.customProgram;
    if (ownShader && in.onPage && (in.blend == normal || in.blend == additive)) {
        plan.blend = BlendFunc::alphaPremultiplied();
        plan.premultiplyColour = plan.premultiplyTexture = true;
        plan.zeroAlpha = in.blend == additive;
        return plan;
    }
    // Untextured draws and custom shaders have only their colour premultiplied, as ownShader is
    // false for them.
    if (expectsPremultipliedSource(plan.blend.src)) {
        plan.premultiplyColour = true;
        plan.premultiplyTexture = ownShader;
    }
    return plan;
}

} // namespace engine
