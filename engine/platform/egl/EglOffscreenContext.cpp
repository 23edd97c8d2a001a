/*
 * Builds an EGL display without a window system, an OpenGL ES 2 context on it, and a framebuffer
 * object made of a colour texture and a stencil buffer. The steps of create() each need the one
 * before, and the half-built object owns what exists so far, so an early return cleans up through
 * its destructor. Creation and resizing share one allocation routine that takes its size from the
 * members. GL names belong to a context, so the context has to be current whenever the framebuffer
 * is made or deleted.
 */
#include "engine/platform/egl/EglOffscreenContext.h"

#include <algorithm>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine {

namespace {

void setError(std::string* error, const std::string& what)
{
    if (error) *error = what;
}

// Matches whole names in a space-separated list. Searching "EGL_A" in "EGL_A_B EGL_A" first hits
// the longer name, where the next character is '_', then goes on to the second word and accepts
// it. A plain strstr would have taken the first hit.
bool hasExtension(const char* list, const char* name)
{
    if (!list) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

EGLDisplay surfacelessDisplay()
{
    // Asked without a display, this lists what EGL offers before any display exists; it may return
    // null, which hasExtension() treats as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(int width, int height, std::string* error)
{
    if (width <= 0 || height <= 0) {
        setError(error, "the framebuffer needs a positive size");
        return nullptr;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        setError(error, "EGL has no surfaceless platform");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        setError(error, "eglInitialize failed");
        return nullptr;
    }
    std::unique_ptr<EglOffscreenContext> context(new EglOffscreenContext());
    context->display_ = display;
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        !eglBindAPI(EGL_OPENGL_ES_API)) {
        setError(error, "EGL cannot make a context without a surface");
        return nullptr;
    }
    // No window to match: any surface type will do, the framebuffer object is what is drawn into.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed while matching nothing, so the count is tested as well as the result.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        setError(error, "EGL has no OpenGL ES 2 configuration");
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext glContext = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (glContext == EGL_NO_CONTEXT) {
        setError(error, "eglCreateContext failed");
        return nullptr;
    }
    // Stored before its first use: from here on the destructor sees a context and destroys it if a
    // later step fails.
    context->context_ = glContext;
    if (!context->makeCurrent()) {
        setError(error, "eglMakeCurrent failed");
        return nullptr;
    }
    // createFramebuffer() takes no size arguments, so both members must be set before it runs.
    context->width_ = width;
    context->height_ = height;
    if (!context->createFramebuffer(error)) return nullptr;
    return context;
}

EglOffscreenContext::~EglOffscreenContext()
{
    if (!display_) return;
    if (context_) {
        // Another context may be current by now, and deleting the names there would hit its
        // objects instead. The context is then unbound, because EGL postpones the destruction of
        // one that is still current.
        makeCurrent();
        destroyFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display is shared by every context of the process; terminating it is reference counted
    // by nothing, so it is left initialised for the next one.
}

bool EglOffscreenContext::makeCurrent()
{
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

bool EglOffscreenContext::createFramebuffer(std::string* error)
{
    GLint maxTexture = 0, maxRenderbuffer = 0;
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The frame is a texture, a renderbuffer and a viewport at once, so the smallest limit
    // decides: 16384, 8192 and 16384 allow a side of 8192.
    const GLint widest = std::min(maxTexture, std::min(maxRenderbuffer, maxViewport[0]));
    const GLint tallest = std::min(maxTexture, std::min(maxRenderbuffer, maxViewport[1]));
    const std::string size = std::to_string(width_) + "x" + std::to_string(height_);
    if (width_ > widest || height_ > tallest) {
        setError(error, "a " + size + " frame is larger than this renderer draws (at most " +
                            std::to_string(widest) + "x" + std::to_string(tallest) + ")");
        return false;
    }
    // Widened before multiplying, since two large sides can overflow an int. 8192 x 2048 is
    // exactly the limit and passes; 8192 x 4096 is twice the limit and is refused.
    if (static_cast<long long>(width_) * height_ > kMaxPixels) {
        setError(error, "a " + size + " frame has more pixels than the offscreen renderer draws (at most " +
                            std::to_string(kMaxPixels) + ")");
        return false;
    }
    // Discards errors left by earlier GL calls, so that the out-of-memory test below speaks only
    // of this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Stencil for clipping by mask; packed with depth where the driver offers it.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool packed = hasExtension(extensions, "GL_OES_packed_depth_stencil");
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, packed ? GL_DEPTH24_STENCIL8_OES : GL_STENCIL_INDEX8, width_,
                          height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    // ES 2 has no combined attachment point, so the one packed buffer is attached twice. Without
    // packing there is a stencil but no depth buffer.
    if (packed)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    // Tested before completeness so that lack of memory gets its own message instead of a general
    // "incomplete".
    if (glGetError() == GL_OUT_OF_MEMORY) {
        setError(error, "no memory for a " + size + " offscreen framebuffer");
        destroyFramebuffer();
        return false;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        setError(error, "the offscreen framebuffer is incomplete");
        destroyFramebuffer();
        return false;
    }
    // The viewport does not follow the framebuffer's size, so it is set again after each
    // allocation.
    glViewport(0, 0, width_, height_);
    return true;
}

// Works on a partly built framebuffer as well: names still 0 are skipped, and all are zeroed
// afterwards, so a second call deletes nothing.
void EglOffscreenContext::destroyFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    framebuffer_ = depthStencil_ = colorTexture_ = 0;
}

// A size of zero or less, or a context that cannot be made current, leaves the old framebuffer
// untouched. After that the old one is deleted before the new one is allocated, so a false from
// createFramebuffer() means there is no framebuffer and the members already hold the new size.
bool EglOffscreenContext::resize(int width, int height)
{
    if (width <= 0 || height <= 0 || !makeCurrent()) return false;
    destroyFramebuffer();
    width_ = width;
    height_ = height;
    return createFramebuffer(nullptr);
}

} // namespace engine
