// The yardstick for start-up: the least a headless program must do to show one frame. It makes a
// surfaceless EGL context, draws into a framebuffer object of the game's frame size, clears it,
// reads the frame back and exits. Nothing of the engine is linked in.
//   bare_egl                 as above
//   bare_egl --png FILE      and writes the frame as a PNG, with the encoder the game's screenshots use
//   bare_egl --no-gl         no context at all: the frame is cleared in memory (the yardstick of a
//                            launch on the null back end)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// The library is Debian's, not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 1136;

int fail(const char* what)
{
    std::fprintf(stderr, "bare_egl: %s\n", what);
    return 1;
}

void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// As the game writes a screenshot: encoded whole, then written beside and renamed over the name.
bool writePng(const std::string& path, const std::vector<unsigned char>& rgba)
{
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(appendBytes, &png, kWidth, kHeight, 4, rgba.data(), kWidth * 4)) return false;
    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    written = std::fclose(file) == 0 && written;
    return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

int withoutGl()
{
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight);
    std::fill(frame.begin(), frame.end(), 0xff996633u);
    volatile std::uint32_t first = frame[0];
    if (first != 0xff996633u) return fail("the frame in memory is not the cleared one");
    std::printf("frame %dx%d cleared in memory\n", kWidth, kHeight);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string png;
    if (argc == 2 && std::strcmp(argv[1], "--no-gl") == 0) return withoutGl();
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
    if (!png.empty()) {
        // GL's rows run from the bottom; a PNG's from the top, as the game's capture turns them.
        std::vector<unsigned char> rows(pixels.size());
        const std::size_t stride = static_cast<std::size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&rows[static_cast<std::size_t>(y) * stride],
                        &pixels[static_cast<std::size_t>(kHeight - 1 - y) * stride], stride);
        if (!writePng(png, rows)) return fail("the PNG could not be written");
    }

    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    std::printf("frame %dx%d read back\n", kWidth, kHeight);
    return 0;
}
