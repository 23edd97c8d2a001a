// How a draw is blended given whether its texture's colours are premultiplied by their alpha: the
// one place that decides it. Nodes hand the renderer straight vertex colours (their colour and
// opacity) and the blend they were given; the renderer follows this plan.
//
// - A blend whose source factor does not multiply by the source alpha (ONE, DST_COLOR,
//   ONE_MINUS_DST_COLOR) expects premultiplied colours: the vertex colour is premultiplied, and a
//   straight texture is premultiplied in the shader (a node's own shader is left as it is).
// - A premultiplied texture under a SRC_ALPHA source factor would count its alpha twice: the factor
//   becomes ONE.
// - With the engine's shader, the normal and the additive blend of a premultiplied texture, or of
//   a straight one placed on a shared page, both draw as (ONE, 1 - source alpha), the additive one
//   with a vertex alpha of 0 (it then adds without covering), so that glows drawn among the
//   texture's other pictures share its batches.
#pragma once

#include "engine/render/RenderTypes.h"

namespace engine {

struct AlphaPlan {
    BlendFunc blend;
    bool premultiplyColour = false;  // the vertex colour times its alpha
    bool premultiplyTexture = false; // through Program::premultiplyingFragmentSource
    bool zeroAlpha = false;          // the vertex alpha becomes 0 (an additive draw)
};

struct AlphaInput {
    bool textured = false;
    bool premultipliedTexture = false;
    bool onPage = false;        // placed on a shared page (Texture2D::page)
    bool customProgram = false; // a node's own shader
    BlendFunc blend;
};

// Whether the blend's source factor leaves the source colour as it is (so it must come
// premultiplied).
constexpr bool expectsPremultipliedSource(std::uint32_t sourceFactor)
{
    return sourceFactor == BlendFactor::One || sourceFactor == BlendFactor::DstColor ||
           sourceFactor == BlendFactor::OneMinusDstColor;
}

AlphaPlan planAlpha(const AlphaInput& input);

} // namespace engine
