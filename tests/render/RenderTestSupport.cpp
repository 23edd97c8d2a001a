/*
 * Draws a scene off screen through the real director and GLES2 backend, reads the frame back and
 * compares it with a picture the test has painted. The fixture's SetUp must come first, since it
 * builds the context, backend and view that the drawing methods share. A frame then goes from the
 * director's loop through the read-back into an Image, which is matched against an ExpectedImage
 * holding a colour and a tolerance per pixel. Image keeps its rows from the top and ExpectedImage
 * from the bottom, so both are addressed through at(), which hides the difference.
 */
#include "render/RenderTestSupport.h"
#include "support/Installed.h"

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace rendertest {

using engine::Color4B;

Color4B Image::at(int x, int y) const
{
    // Flips y, as the rows are stored from the top: in a frame 64 high, y = 0 reads row 63.
    // Nothing is range-checked, so x and y must lie inside the image.
    std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// tolerances_ takes its size from colors_, so colors_ must stay declared before it in the class.
ExpectedImage::ExpectedImage(int width, int height, Color4B background)
    : width_(width), height_(height), colors_(static_cast<std::size_t>(width) * height, background),
      tolerances_(colors_.size(), kExact)
{
}

std::size_t ExpectedImage::index(int x, int y) const
{
    return static_cast<std::size_t>(y) * width_ + x;
}

void ExpectedImage::set(int x, int y, Color4B color, int tolerance)
{
    // Pixels outside are dropped, which lets fill() paint a rectangle that hangs over the border.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    colors_[index(x, y)] = color;
    // The last call wins: painting over an ignored pixel brings it back into the comparison.
    tolerances_[index(x, y)] = tolerance;
}

void ExpectedImage::fill(int x, int y, int w, int h, Color4B color, int tolerance)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, color, tolerance);
}

void ExpectedImage::ignore(int x, int y, int w, int h)
{
    // Only the tolerance changes, so the colour painted before still shows in the picture from
    // image().
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < width_ && j < height_) tolerances_[index(i, j)] = kIgnore;
}

void ExpectedImage::ignoreEdges(int x, int y, int w, int h)
{
    // Each strip is two pixels thick, one outside the edge and one inside. With x = 10 and w = 8
    // the left strip covers columns 9 and 10, the right one 17 and 18. The strips overlap at the
    // corners, which does no harm.
    ignore(x - 1, y - 1, w + 2, 2);
    ignore(x - 1, y + h - 1, w + 2, 2);
    ignore(x - 1, y - 1, 2, h + 2);
    ignore(x + w - 1, y - 1, 2, h + 2);
}

Color4B ExpectedImage::at(int x, int y) const
{
    return colors_[index(x, y)];
}
int ExpectedImage::toleranceAt(int x, int y) const
{
    return tolerances_[index(x, y)];
}

Image ExpectedImage::image() const
{
    Image out{width_, height_, std::vector<std::uint8_t>(colors_.size() * 4)};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color4B c = at(x, y);
            // The same flip as in Image::at, so that reading the result at (x, y) gives back the
            // colour set there.
            std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
            out.rgba[i] = c.r;
            out.rgba[i + 1] = c.g;
            out.rgba[i + 2] = c.b;
            out.rgba[i + 3] = c.a;
        }
    }
    return out;
}

Color4B blendOver(Color4B dst, Color4B src)
{
    float a = src.a / 255.f;
    auto mix = [a](std::uint8_t d, std::uint8_t s) {
        // White at alpha 128 over black gives 255 * 128 / 255 = 128. Without lround the cast would
        // cut the fraction off and could come out one too low.
        return static_cast<std::uint8_t>(std::lround(s * a + d * (1 - a)));
    };
    return {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b), 255};
}

::testing::AssertionResult matches(const Image& actual, const ExpectedImage& expected)
{
    // Must precede the loop, because neither at() checks its range.
    if (actual.width != expected.width() || actual.height != expected.height()) {
        return ::testing::AssertionFailure() << "frame is " << actual.width << "x" << actual.height
                                             << ", expected " << expected.width() << "x" << expected.height();
    }
    int bad = 0;
    std::ostringstream report;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            int tolerance = expected.toleranceAt(x, y);
            if (tolerance < 0) continue;
            Color4B a = actual.at(x, y), e = expected.at(x, y);
            int dr = a.r - e.r, dg = a.g - e.g, db = a.b - e.b;
            // Alpha takes no part. A tolerance of 64 lets one channel be off by 8, or all three by
            // 4 (48), but not all three by 5 (75).
            int distance = dr * dr + dg * dg + db * db;
            if (distance <= tolerance) continue;
            // Every mismatch is counted, but only the first eight are described, starting from the
            // bottom row.
            if (++bad <= 8) {
                report << "\n  (" << x << "," << y << ") got " << int(a.r) << "," << int(a.g) << ","
                       << int(a.b) << " expected " << int(e.r) << "," << int(e.g) << "," << int(e.b)
                       << " (distance " << distance << " > " << tolerance << ")";
            }
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    // Null when no test is running, hence the fallback names.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem =
        std::string(info ? info->test_suite_name() : "render") + "." + (info ? info->name() : "frame");
    // Names of parameterised tests contain slashes, which would be read as folders in the path.
    for (char& c : stem)
        if (c == '/') c = '_';
    auto folder = std::filesystem::temp_directory_path();
    std::string actualPath = (folder / (stem + ".actual.png")).string();
    std::string expectedPath = (folder / (stem + ".expected.png")).string();
    engine::writePng(actualPath, actual.width, actual.height, actual.rgba);
    Image e = expected.image();
    engine::writePng(expectedPath, e.width, e.height, e.rgba);
    return ::testing::AssertionFailure()
           << bad << " pixels differ; see " << actualPath << " and " << expectedPath << report.str();
}

engine::RefPtr<engine::Texture2D> blockTexture(int cellW, int cellH, int cols, int rows,
                                               const std::vector<Color4B>& blocks)
{
    int w = cellW * cols, h = cellH * rows;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Here y runs from the top, without a flip. With 8 x 8 cells in 2 columns, pixel (9,
            // 3) takes block 0 * 2 + 1 = 1, the second colour. `blocks` must hold at least cols *
            // rows entries.
            const Color4B& c = blocks[static_cast<std::size_t>((y / cellH) * cols + x / cellW)];
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            rgba[i] = c.r;
            rgba[i + 1] = c.g;
            rgba[i + 2] = c.b;
            rgba[i + 3] = c.a;
        }
    }
    auto texture = engine::Texture2D::createWithPixels(w, h, std::move(rgba));
    // Exact texels: pixel tests compare against the blocks themselves.
    texture->setAntiAlias(false);
    return texture;
}

// A failed ASSERT leaves this method at once and the test body is not run, but gtest still calls
// TearDown, which therefore has to cope with a null context_ or backend_.
void OffscreenRenderTest::SetUp()
{
    std::string error;
    context_ = engine::EglOffscreenContext::create(width_, height_, &error);
    ASSERT_TRUE(context_) << testing_support::kNoOffscreenGl << error;
    backend_ = engine::Gles2RenderBackend::create(&error);
    ASSERT_TRUE(backend_) << error;
    auto* director = engine::Director::getInstance();
    director->reset();
    // The renderer gets a plain pointer while the fixture keeps ownership, so TearDown has to take
    // it back before the backend is destroyed.
    director->getRenderer().setBackend(backend_.get());
    director->setOpenGLView(engine::GLView::create("render test").get());
    resizeFrame(width_, height_);
}

void OffscreenRenderTest::TearDown()
{
    auto* director = engine::Director::getInstance();
    director->reset();
    director->getRenderer().setBackend(nullptr);
    // The caches outlive a single test, so they are emptied here, while the context their textures
    // were made under still exists. The backend goes next and the context last, the reverse of
    // SetUp.
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAllTextures();
    backend_.reset();
    context_.reset();
}

void OffscreenRenderTest::resizeFrame(int width, int height)
{
    width_ = width;
    height_ = height;
    // SetUp creates the context at this very size, so its own call skips the resize and only sets
    // up the view.
    if (context_ && (context_->width() != width || context_->height() != height)) {
        ASSERT_TRUE(context_->resize(width, height));
    }
    auto* view = engine::Director::getInstance()->getOpenGLView();
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                  engine::ResolutionPolicy::ExactFit);
}

Image OffscreenRenderTest::renderScene(engine::Scene* scene)
{
    auto* director = engine::Director::getInstance();
    // Starting the scene only when it isn't running yet lets a test call this repeatedly to step
    // the same scene on.
    if (director->getRunningScene() != scene) director->runWithScene(scene);
    return drawFrame();
}

Image OffscreenRenderTest::drawFrame()
{
    // The fixed step moves time on by 1/60 s per call whatever the machine's speed, so animated
    // scenes give repeatable frames.
    engine::Director::getInstance()->mainLoop(1.f / 60);
    return readBack();
}

// Draws nothing itself: it returns what the last director frame left, for tests that run the loop
// themselves.
Image OffscreenRenderTest::readBack()
{
    Image image;
    EXPECT_TRUE(backend_->readPixels(image.rgba, image.width, image.height));
    return image;
}

} // namespace rendertest
