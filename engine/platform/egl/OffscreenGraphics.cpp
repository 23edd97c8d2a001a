/*
 * Creates the context before the backend, whose GL work needs one current, and returns null with
 * the failing step's reason if either cannot be made.
 */
#include "engine/platform/egl/OffscreenGraphics.h"

namespace engine {

std::unique_ptr<OffscreenGraphics> OffscreenGraphics::create(int width, int height, std::string* error)
{
    auto graphics = std::make_unique<OffscreenGraphics>();
    graphics->context = EglOffscreenContext::create(width, height, error);
    if (!graphics->context) return nullptr;
    graphics->backend = Gles2RenderBackend::create(error);
    if (!graphics->backend) return nullptr;
    return graphics;
}

} // namespace engine
