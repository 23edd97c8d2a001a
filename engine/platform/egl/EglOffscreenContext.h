// An OpenGL ES 2 context with no window and no display server: EGL's surfaceless platform (Mesa's
// llvmpipe where there is no GPU), drawing into a framebuffer object of the requested size.
//
// Contract: create() makes the context current on the calling thread and leaves its framebuffer
// bound; everything drawn while it lives lands there. Destroying it releases the context.
// Null (with a reason) when the machine cannot give such a context, so callers can skip or fall
// back to drawing nothing.
#pragma once

#include <memory>
#include <string>

namespace engine {

class EglOffscreenContext {
public:
    // The most pixels a framebuffer may hold: the frame is drawn whole every frame and read back
    // whole for a screenshot, so a larger one takes hours and gigabytes for a few seconds of game
    // (a 4096 x 4096 frame is 64 MB a copy; the largest phone screens are well inside it).
    static constexpr long long kMaxPixels = 4096LL * 4096LL;

    // Null when the size is beyond what this context draws: a side past the driver's texture,
    // renderbuffer or viewport limits, or more than kMaxPixels.
    static std::unique_ptr<EglOffscreenContext> create(int width, int height, std::string* error = nullptr);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Reallocates the framebuffer at a new size (contents are lost).
    bool resize(int width, int height);
    bool makeCurrent();
    // The GL name of the framebuffer object drawn into.
    unsigned framebuffer() const { return framebuffer_; }

private:
    EglOffscreenContext() = default;
    bool createFramebuffer(std::string* error);
    void destroyFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
    unsigned depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
