// The desktop's window: SDL2 with an OpenGL ES 2.0 context, the GLES2 backend drawing into it, and
// its input handed to the director's event dispatcher as the engine's own events.
//
// Input: the left mouse button and each finger are one touch at a time of their own (one-by-one
// touches); Escape, Backspace and the Android back key are the back key. Space and Enter tap the
// middle of the screen, Enter then is the Enter key too; the left and right arrow keys, and each
// notch of the mouse wheel, are the Left and Right keys (pressed and released at once). Window state:
// minimising it or losing its focus calls the background handler once, restoring or refocusing it the
// foreground handler; closing it calls the background handler (unless already in the background)
// before pollEvents() reports the end.
//
// The window shows the device frame (its aspect) scaled to fit the screen; touches are mapped
// from window points to frame pixels, then to design points through the director's GLView.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/gles2/Gles2RenderBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SdlWindow {
public:
    struct Handlers {
        std::function<void()> background;
        std::function<void()> foreground;
    };

    // Null (with a reason) when there is no display or no GLES2 context to be had.
    static std::unique_ptr<SdlWindow> create(const std::string& title, Size frameSize,
                                             std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // Delivers the pending events, waiting up to `waitSeconds` for the first. False once the
    // window has been closed.
    bool pollEvents(double waitSeconds);
    bool isInBackground() const { return background_; }

    // Rebuilds the GL context if the driver reports it lost (the backend then announces it).
    void recoverLostContext();
    // Shows the frame drawn since the last call.
    void present();

    Gles2RenderBackend& backend() { return *backend_; }
    // The display's refresh rate in Hz, 0 when unknown.
    int refreshRate() const;
    // Whether swapping waits for the display; false when the driver refuses.
    bool setVsync(bool on);
    Size windowSize() const;

    // A modal question over the window with two buttons; true for `confirm`. False too when no
    // dialog can be shown.
    bool ask(const std::string& title, const std::string& message, const std::string& confirm,
             const std::string& cancel);
    // A modal message over the window with one button (it returns when the button is pressed).
    void tell(const std::string& title, const std::string& message);
    // Closes the window as its close button would: the background handler, then pollEvents false.
    void requestClose();

    // Seconds since SDL started, for pacing.
    static double now();

private:
    struct Impl;
    SdlWindow();
    void handleEvent(const void* event);
    void enterBackground();
    void enterForeground();
    Vec2 windowToDesign(float x, float y) const;

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Gles2RenderBackend> backend_;
    Handlers handlers_;
    Size frameSize_;
    bool background_ = false;
    bool quit_ = false;
};

} // namespace engine
