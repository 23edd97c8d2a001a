// How many pixels a frame blends: the area, in framebuffer pixels, of every triangle drawn with
// blending, inside the frame and its scissor. On a phone's GPU (and on llvmpipe) that is where
// the frame's time goes, so it is the measure of fill.
#pragma once

namespace engine {

class Renderer;

double blendedPixels(const Renderer& frame);
// The same in frames' worth of pixels.
double blendedScreens(const Renderer& frame);

} // namespace engine
