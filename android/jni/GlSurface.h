// The game's drawing on the host's GL surface. The host hands over a surface, with a GL context of
// its own made current, when the game starts and again whenever the old one was lost (the activity
// came back, the GPU was reset). The objects of a lost context went with it: the one back end
// forgets their names (deleting them would hit the new context's objects of the same names) and
// builds what it needs in the new context. The view takes the new surface's size. A surface
// reported new while its context still holds the back end's objects is the same one: the objects
// are kept, as for a change of size.
//
// When a context cannot build the engine's shader, the director draws nothing (no back end) until
// a later surface works; it never keeps a back end that is gone.
#pragma once

#include "engine/render/gles2/Gles2RenderBackend.h"

#include <memory>

namespace gillwick::android {

class GlSurface {
public:
    GlSurface() = default;
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;
    // With the back end's context current, or none left to delete in.
    ~GlSurface();

    // Call with the new surface's context current. True when the game can draw on it.
    bool surfaceCreated(int width, int height);
    // The same surface and context at a new size (call with it current): the objects stay, the
    // view fits the design onto the new frame.
    void surfaceChanged(int width, int height);
    // Whether the last surfaceCreated found its objects alive and kept them.
    bool keptObjects() const { return keptObjects_; }

    // The back end drawing now; null while there is none.
    engine::Gles2RenderBackend* backend() const { return ready_ ? backend_.get() : nullptr; }

private:
    std::unique_ptr<engine::Gles2RenderBackend> backend_;
    bool ready_ = false;
    bool keptObjects_ = false;
};

} // namespace gillwick::android
