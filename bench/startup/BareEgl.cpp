// The yardstick for start-up: the least a headless program must do to show one frame. It makes a
// surfaceless EGL context, draws into a framebuffer object of the game's frame size, clears it,
// reads the frame back and exits. Nothing of the engine is linked in.
//
// So that each of the game's launches has a yardstick doing the same kind of work:
//   bare_egl             the above (against a launch whose one frame goes to the null back end
//                        would be unlike: see --no-gl)
//   bare_egl --png FILE  also writes the frame read back as a PNG, with the encoder the game uses
//                        (against a launch that takes a screenshot of its first frame)
//   bare_egl --no-gl     no context: a frame's pixels made in memory (against a headless launch)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 1136;

int fail(const char* what)
{
    std::fprintf(stderr, "bare_egl: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* png = nullptr;
    if (argc == 2 && std::strcmp(argv[1], "--no-gl") == 0) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 51);
        std::printf("frame %dx%d made in memory (%d)\n", kWidth, kHeight, pixels[pixels.size() / 2]);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0) {
        png = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: bare_egl [--png FILE | --no-gl]\n");
        return 2;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("no eglGetPlatformDisplayEXT");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) return fail("no EGL display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES API");
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) return fail("no config");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return fail("no context");

    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("incomplete framebuffer");

    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return fail("glReadPixels failed");
    // The frame must really be there: the clear colour, read back.
    if (pixels[0] != 51 || pixels[2] != 153) return fail("the frame read back is not the cleared one");
    // Rows from the bottom, as the game's screenshot flips them.
    if (png && !stbi_write_png(png, kWidth, kHeight, 4,
                               pixels.data() + static_cast<std::size_t>(kHeight - 1) * kWidth * 4, -kWidth * 4)) {
        return fail("cannot write the PNG");
    }

    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    std::printf("frame %dx%d read back\n", kWidth, kHeight);
    return 0;
}
