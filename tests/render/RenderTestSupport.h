// Offscreen drawing for render tests: a fixture with an EGL surfaceless GLES2 context and the GLES2
// backend installed in the director, and images of expected pixels to compare a frame against.
//
// Pixels are addressed as the scene is laid out: x from the left, y from the bottom, one design
// point per pixel (the fixture's design resolution equals its frame). Tolerance follows SDL's render
// tests: squared RGB distance 0 where a pixel is opaque, at most 64 where it is blended; edges that
// rasterisation may place either way can be left out of the comparison.
#pragma once

#include "engine/base/Color.h"
#include "engine/platform/egl/EglOffscreenContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/Gles2RenderBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace rendertest {

// Opaque colours the pixel tests draw and expect.
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};

inline constexpr int kExact = 0;
inline constexpr int kBlended = 64;
inline constexpr int kIgnore = -1;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top, as read back

    engine::Color4B at(int x, int y) const; // y from the bottom
};

class ExpectedImage {
public:
    ExpectedImage(int width, int height, engine::Color4B background);

    // A rectangle of one colour, lower-left corner at (x, y).
    void fill(int x, int y, int w, int h, engine::Color4B color, int tolerance = kExact);
    void set(int x, int y, engine::Color4B color, int tolerance = kExact);
    void ignore(int x, int y, int w, int h);
    // Leaves a one-pixel band around a rectangle out of the comparison.
    void ignoreEdges(int x, int y, int w, int h);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color4B at(int x, int y) const;
    int toleranceAt(int x, int y) const;
    Image image() const;

private:
    std::size_t index(int x, int y) const;
    int width_, height_;
    std::vector<engine::Color4B> colors_;
    std::vector<int> tolerances_;
};

// Source-over of `src` (straight alpha) on an opaque `dst`, rounded as 8-bit blending does.
engine::Color4B blendOver(engine::Color4B dst, engine::Color4B src);

// Compares every pixel; on a mismatch writes both images as PNGs under the test temp folder and
// names them, with the first few differing pixels.
::testing::AssertionResult matches(const Image& actual, const ExpectedImage& expected);

// A texture of solid blocks: `blocks` gives one colour per cell of a cols x rows grid, each cell
// cellW x cellH pixels, rows listed from the top of the image.
engine::RefPtr<engine::Texture2D> blockTexture(int cellW, int cellH, int cols, int rows,
                                               const std::vector<engine::Color4B>& blocks);

class OffscreenRenderTest : public ::testing::Test {
protected:
    static constexpr int kDefaultWidth = 64;
    static constexpr int kDefaultHeight = 64;

    // Skips the test when the machine cannot make an offscreen GLES2 context.
    void SetUp() override;
    void TearDown() override;

    // A different frame (and equal design size) for this test.
    void resizeFrame(int width, int height);
    // Runs one director frame with `scene` running (it is started on first use) and reads it back.
    Image renderScene(engine::Scene* scene);
    // One more director frame, read back.
    Image drawFrame();
    Image readBack();

    engine::Gles2RenderBackend& backend() { return *backend_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

private:
    std::unique_ptr<engine::EglOffscreenContext> context_;
    std::unique_ptr<engine::Gles2RenderBackend> backend_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

} // namespace rendertest
