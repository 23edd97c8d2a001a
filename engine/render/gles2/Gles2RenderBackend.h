// Draws the renderer's command list with OpenGL ES 2.0 (GLSL ES 1.00), the same code on Android,
// the desktop and WebGL. One draw call per batch; textures are uploaded on first use and kept,
// keyed by the engine object's id, until that object goes away (then deleted at the next frame,
// when the context is surely current). Programs are compiled once per fragment source and kept for
// the context's life: a screen built again (every replay builds a play scene) finds its shaders
// compiled, and the game has only a handful of them. The frame's vertices and indices go into buffers
// given fresh storage every frame, so a tiled GPU still drawing the last frame never makes the
// upload wait.
//
// Contract: a GLES2 context must be current whenever the backend is created, renders, reads back
// or is destroyed. It draws into the framebuffer bound when render() is called (the window's, or
// an offscreen one). When the context has been lost and a new one made current, call
// contextRecreated(): it forgets the old GL names without deleting them, rebuilds what it needs and
// sends the custom event "event_renderer_recreated"; textures read from files are decoded from their
// files again as they are next drawn (their pixels are dropped after each upload). When the new
// context cannot build the engine's program it returns false, holds nothing, and draws nothing
// until a later call works.
//
// A texture larger than the device's GL_MAX_TEXTURE_SIZE, or a file texture whose file no longer
// decodes, is refused: it is not uploaded, its batches are not drawn, and one line on stderr says so.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Gles2RenderBackend final : public RenderBackend,
                                 private TextureReleaseListener,
                                 private ProgramReleaseListener {
public:
    // Null when the current context cannot compile the engine's program.
    static std::unique_ptr<Gles2RenderBackend> create(std::string* error = nullptr);
    ~Gles2RenderBackend() override;

    void render(const Renderer& frame) override;
    bool usesPixels() const override { return true; }
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    int maxTextureSize() const override;

    bool contextRecreated();
    // Whether the current context still holds what this back end built: told of a new context
    // when there was none, a caller keeps them instead of leaking them with contextRecreated().
    bool objectsLive() const;

    // The framebuffer's size in pixels when it differs from the viewport's frame (a window that
    // shows the device frame scaled); 0 x 0 draws at the frame's own size.
    void setOutputSize(int width, int height);

    // Whether a texture whose image is still decoding on the pool waits for it (off: the frame is
    // the same in every run, as tests and screenshots need) or draws from the next frame on, the
    // frame's thread never waiting for a decode (on: an interactive window).
    void setDefersDecoding(bool on);
    // What its textures take on the device (RGBA8 bytes): now, and the most so far.
    std::uint64_t textureBytes() const;
    std::uint64_t peakTextureBytes() const;

    std::uint64_t frames() const { return frames_; }
    std::uint64_t lastDrawCalls() const { return lastDrawCalls_; }
    std::uint64_t drawCalls() const { return drawCalls_; }
    // How many textures were refused so far (see maxTextureSize).
    std::uint64_t refusedTextures() const;
    // GL programs compiled for the game's shaders (the engine's own not counted): one a source.
    std::size_t programCount() const;
    // Fragment sources compiled so far in this context.
    std::uint64_t programsCompiled() const;

private:
    struct State;
    Gles2RenderBackend();
    bool createObjects(std::string* error);
    void textureReleased(std::uint64_t textureId) override;
    void programReleased(std::uint64_t programId) override;

    std::unique_ptr<State> state_;
    std::uint64_t frames_ = 0;
    std::uint64_t lastDrawCalls_ = 0;
    std::uint64_t drawCalls_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
};

} // namespace engine
