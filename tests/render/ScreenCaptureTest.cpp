// Capture of the drawn frame to a PNG in the writable folder, reported as (success, full path).
#include "render/RenderTestSupport.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace rendertest;

// Asks for a screenshot, draws a frame and checks what the callback was told: once with a good
// path, once with a blocked one and once on a backend that cannot read pixels back. The fixture
// points the process-wide writable path at a folder of its own and puts the old path back
// afterwards. A request does not capture at once: the callback runs while a frame is drawn, so
// each test draws or ends a frame before it looks at the result.
class ScreenCaptureTest : public OffscreenRenderTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OffscreenRenderTest::SetUp());
        folder_ = std::filesystem::path(::testing::TempDir()) / ("capture-test-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left. The fixture does not
        // create the folder again, so a test that needs it beforehand makes it itself.
        std::filesystem::remove_all(folder_);
        previousWritable_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(folder_.string());
    }
    void TearDown() override
    {
        engine::FileUtils::getInstance().setWritablePath(previousWritable_);
        std::filesystem::remove_all(folder_);
        OffscreenRenderTest::TearDown();
    }
    std::filesystem::path folder_;
    std::string previousWritable_;
};

TEST_F(ScreenCaptureTest, WritesTheNextFrameIntoTheWritableFolder)
{
    auto scene = engine::Scene::create();
    auto layer = engine::LayerColor::create({0, 0, 255, 255}, 64, 32);
    scene->addChild(layer.get());
    renderScene(scene.get());

    int calls = 0;
    bool succeeded = false;
    std::string written;
    // The callback holds references to the locals above, which works because drawFrame() runs it
    // before the test returns.
    engine::captureScreen(
        [&](bool ok, const std::string& path) {
            ++calls;
            succeeded = ok;
            written = path;
        },
        "shot.png");
    EXPECT_EQ(calls, 0) << "the capture waits for the next frame";
    drawFrame();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(std::filesystem::path(written), folder_ / "shot.png");

    auto bytes = engine::FileUtils::getInstance().getDataFromFile(written);
    auto image = engine::Texture2D::createWithImageData(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getPixelsWide(), frameWidth());
    ASSERT_EQ(image->getPixelsHigh(), frameHeight());
    Image decoded{image->getPixelsWide(), image->getPixelsHigh(), image->pixels()};
    // Black all over except the layer, whose 64 x 32 blue block starts at the bottom left corner.
    ExpectedImage expected(frameWidth(), frameHeight(), {0, 0, 0, 255});
    expected.fill(0, 0, 64, 32, {0, 0, 255, 255});
    EXPECT_TRUE(matches(decoded, expected));

    drawFrame();
    EXPECT_EQ(calls, 1) << "one capture, one file";
}

TEST_F(ScreenCaptureTest, AnUnwritablePathIsReportedAsAFailure)
{
    std::filesystem::create_directories(folder_);
    std::filesystem::create_directories(folder_ / "taken.png"); // a folder where the file would go
    // succeeded starts as true, so the false checked below can come from the callback alone.
    bool called = false, succeeded = true;
    engine::captureScreen(
        [&](bool ok, const std::string&) {
            called = true;
            succeeded = ok;
        },
        "taken.png");
    drawFrame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
}

TEST(ScreenCaptureHeadless, ABackendThatCannotReadBackReportsAFailure)
{
    engine::NullRenderBackend null;
    auto& renderer = engine::Director::getInstance()->getRenderer();
    renderer.setBackend(&null);
    bool called = false, succeeded = true;
    engine::captureScreen(
        [&](bool ok, const std::string&) {
            called = true;
            succeeded = ok;
        },
        "/nonexistent-folder-never-written/shot.png");
    renderer.beginFrame();
    renderer.endFrame();
    // The renderer belongs to the Director and outlives this test, while the backend is a local,
    // so the pointer is cleared before it would dangle.
    renderer.setBackend(nullptr);
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
}

} // namespace
