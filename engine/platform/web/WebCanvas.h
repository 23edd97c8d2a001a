// The browser's window: a WebGL 1 context on the page's canvas, the GLES2 backend drawing into it,
// and the page's input handed to the director's event dispatcher as the engine's own events.
//
// Input: the left mouse button and each finger are one touch at a time of their own; Escape and
// Backspace are the back key. Page state: hiding the page (another tab, a minimised window, the
// page going away: browsers hide a page before they unload it) calls the background handler once,
// showing it again the foreground handler.
// A lost WebGL context stops drawing; when the browser restores it, the backend starts over and
// announces it (the engine's context-recreated path).
//
// The canvas keeps the device frame's aspect, as large as the window allows, with as many pixels
// as the screen has under it (the device pixel ratio), up to the frame's own: the art has no more.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/gles2/Gles2RenderBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class WebCanvas {
public:
    struct Handlers {
        std::function<void()> background;
        std::function<void()> foreground;
        // Each press, key or touch of the person: only inside one may a browser start (or, after
        // the system took it, restart) the sound output.
        std::function<void()> gesture;
    };

    // `selector` names the canvas ("#canvas"). Null (with a reason) when WebGL cannot be had.
    static std::unique_ptr<WebCanvas> create(const std::string& selector, Size frameSize,
                                             std::string* error = nullptr);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    bool isInBackground() const { return background_; }
    // False between the loss of the context and its restoration: nothing can be drawn.
    bool canDraw() const { return !contextLost_; }

    Gles2RenderBackend& backend() { return *backend_; }
    // Fits the canvas to the window again (after a resize or a change of the pixel ratio).
    void fitToWindow();
    // The canvas's drawing buffer, in pixels.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Touches begun so far, by the mouse or a finger.
    int touchesBegun() const { return touchesBegun_; }
    // Taps made by Space and Enter, and steps by the arrow keys and the wheel, so far.
    int keyTaps() const { return keyTaps_; }
    int steps() const { return steps_; }

    // Calls to the html5 callbacks, by the kind of event.
    bool onMouse(int type, const void* event);
    bool onTouch(int type, const void* event);
    bool onKey(int type, const void* event);
    bool onWheel(const void* event);
    void onVisibility(bool hidden);
    void onContextLost();
    void onContextRestored();

private:
    struct Impl;
    WebCanvas();
    void enterBackground();
    void enterForeground();
    void gesture();
    Vec2 cssToDesign(double x, double y) const;

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Gles2RenderBackend> backend_;
    Handlers handlers_;
    std::string selector_;
    Size frameSize_;
    double cssWidth_ = 0, cssHeight_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool background_ = false;
    bool contextLost_ = false;
    int touchesBegun_ = 0;
    int keyTaps_ = 0;
    int steps_ = 0;
};

} // namespace engine
