#include "android/jni/GlSurface.h"

#include "engine/core/Director.h"

namespace gillwick::android {

GlSurface::~GlSurface()
{
    auto& renderer = engine::Director::getInstance()->getRenderer();
    if (backend_ && renderer.getBackend() == backend_.get()) renderer.setBackend(nullptr);
}

bool GlSurface::surfaceCreated(int width, int height)
{
    auto* director = engine::Director::getInstance();
    keptObjects_ = false;
    if (backend_ && ready_ && backend_->objectsLive()) {
        keptObjects_ = true;
    } else if (backend_) {
        // A back end whose last context failed holds no names; it simply tries again.
        ready_ = backend_->contextRecreated();
    } else {
        backend_ = engine::Gles2RenderBackend::create();
        ready_ = backend_ != nullptr;
        // An image still decoding shows a frame late rather than stall the frame.
        if (backend_) backend_->setDefersDecoding(true);
    }
    director->getRenderer().setBackend(backend());
    surfaceChanged(width, height);
    return ready_;
}

void GlSurface::surfaceChanged(int width, int height)
{
    if (auto* view = engine::Director::getInstance()->getOpenGLView(); view && width > 0 && height > 0)
        view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

} // namespace gillwick::android
