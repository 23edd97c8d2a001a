// The view the game is drawn into: the device frame in pixels and the design resolution that is
// fitted onto it. Window back ends set the frame size; the game sets the design resolution.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

// The integer values are the engine's policy values.
enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
public:
    // A view with the default frame size (set by the front end; 640 x 1136 unless told).
    static RefPtr<GLView> create(const std::string& title);
    static void setDefaultFrameSize(Size size);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    const std::string& getTitle() const { return title_; }
    void setFrameSize(Size size);
    Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design area that is on screen, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Frame pixel (y down, origin top-left) to design point.
    Vec2 frameToDesign(Vec2 pixel) const;
    Viewport getViewport() const;

private:
    GLView() = default;
    void updateScale();

    std::string title_;
    Size frameSize_{640, 1136};
    Size designSize_{640, 1136};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
};

} // namespace engine
