// An offscreen EGL context with the GLES2 backend drawing into it: what a headless run uses to
// produce real frames (screenshots) without a window.
#pragma once

#include "engine/platform/egl/EglOffscreenContext.h"
#include "engine/render/gles2/Gles2RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

struct OffscreenGraphics {
    // Null (with a reason) when the machine cannot make the context or build the engine's shader.
    static std::unique_ptr<OffscreenGraphics> create(int width, int height, std::string* error = nullptr);

    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2RenderBackend> backend; // destroyed first, while the context lives
};

} // namespace engine
