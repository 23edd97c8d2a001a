/*
 * Fits a design area onto a device frame and converts between the two. Each change of frame,
 * design size or policy goes through updateScale(), and the visible area, viewport and touch
 * conversion are all worked out from the scales it leaves.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

namespace engine {

namespace {
Size defaultFrameSize{640, 1136};
GLContextAttrs contextAttrs;
} // namespace

// Frame and design start equal, so both scales are 1 until one of them changes.
RefPtr<GLView> GLView::create(const std::string& title)
{
    auto view = RefPtr<GLView>::adopt(new GLView());
    view->title_ = title;
    view->frameSize_ = defaultFrameSize;
    view->designSize_ = defaultFrameSize;
    view->updateScale();
    return view;
}

void GLView::setDefaultFrameSize(Size size) { defaultFrameSize = size; }
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
const GLContextAttrs& GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setFrameSize(Size size)
{
    frameSize_ = size;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // updateScale() divides by these. A refused call leaves the old size and policy in place.
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void GLView::updateScale()
{
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::ExactFit: scaleX_ = sx; scaleY_ = sy; break;
    // The larger scale covers the frame and crops the design; ShowAll's smaller one fits it all in
    // and leaves bars.
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(sx, sy); break;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(sx, sy); break;
    case ResolutionPolicy::FixedHeight: scaleX_ = scaleY_ = sy; break;
    case ResolutionPolicy::FixedWidth: scaleX_ = scaleY_ = sx; break;
    }
}

Size GLView::getVisibleSize() const
{
    if (policy_ == ResolutionPolicy::NoBorder) {
        // A 640 x 960 design on a 960 x 960 frame has scale max(1.5, 1) = 1.5, so 640 x 640 of it
        // shows, from (0, 160).
        return {std::min(designSize_.width, frameSize_.width / scaleX_),
                std::min(designSize_.height, frameSize_.height / scaleY_)};
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (policy_ == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
    }
    return {};
}

Viewport GLView::getViewport() const
{
    Viewport v;
    v.frameSize = frameSize_;
    v.designSize = designSize_;
    v.scaleX = scaleX_;
    v.scaleY = scaleY_;
    // The design area is centred on the frame (cropped or letterboxed by the policy). On the side
    // the scale was taken from the design fills the frame exactly: no rounding there.
    auto centred = [](float frame, float design, float scale) {
        // Negative when the design is cropped: in the example of getVisibleSize(), (960 - 960 *
        // 1.5) / 2 = -240 vertically.
        return scale == frame / design ? 0.f : (frame - design * scale) / 2;
    };
    v.offset = {centred(frameSize_.width, designSize_.width, scaleX_),
                centred(frameSize_.height, designSize_.height, scaleY_)};
    return v;
}

Vec2 GLView::frameToDesign(Vec2 pixel) const
{
    Viewport v = getViewport();
    // Design points count y upwards. In that example the bottom edge, pixel y 960, gives (0 + 240)
    // / 1.5 = 160, the visible origin.
    float yUp = frameSize_.height - pixel.y;
    return {(pixel.x - v.offset.x) / scaleX_, (yUp - v.offset.y) / scaleY_};
}

} // namespace engine
