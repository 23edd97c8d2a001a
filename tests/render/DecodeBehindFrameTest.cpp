// A window that must not wait draws an image only once the pool has decoded it: the frames before
// show what is behind it, and the image appears, whole, in the first frame after.
#include "render/RenderTestSupport.h"

#include "engine/render/DecodePool.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds a worker of the pool until let go.
struct Blocker final : engine::DecodePool::Job {
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false, free = false;
    void runOnWorker() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        running = true;
        changed.notify_all();
        changed.wait(lock, [this] { return free; });
    }
    void waitRunning()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return running; });
    }
    void letGo()
    {
        std::lock_guard<std::mutex> lock(mutex);
        free = true;
        changed.notify_all();
    }
};

class DecodeBehindFrameTest : public rendertest::OffscreenRenderTest {
protected:
    void TearDown() override
    {
        engine::TextureCache::getInstance().removeAllTextures();
        rendertest::OffscreenRenderTest::TearDown();
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(DecodeBehindFrameTest, AnImageStillDecodingDrawsFromTheFrameAfterItsDecode)
{
    auto& pool = engine::DecodePool::instance();
    ASSERT_GT(pool.threadCount(), 0u);
    folder_ = fs::path(::testing::TempDir()) / ("decode-behind-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    const std::string file = (folder_ / "big.png").string();
    // Too large for a page: a file texture of its own.
    const int side = engine::TextureCache::kMaxPageSide;
    ASSERT_TRUE(engine::writePng(file, side, 8, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * 8 * 4, 255)));
    backend().setDefersDecoding(true);

    // Every worker busy: the image's decode waits in the queue.
    std::vector<std::shared_ptr<Blocker>> blockers;
    for (std::size_t i = 0; i < pool.threadCount(); ++i) {
        blockers.push_back(std::make_shared<Blocker>());
        ASSERT_TRUE(pool.submit(blockers.back()));
        blockers.back()->waitRunning();
    }
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({30, 60, 120, 255}, 64, 64));
    auto sprite = engine::Sprite::createWithTexture(engine::TextureCache::getInstance().addImage(file));
    ASSERT_TRUE(sprite && !sprite->getTexture()->page());
    sprite->setPosition({32, 32});
    scene->addChild(sprite);
    const engine::Color4B background{30, 60, 120, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(renderScene(scene.get()).at(32, 32), background) << "drawn without waiting";
    EXPECT_EQ(drawFrame().at(32, 32), background);

    for (auto& blocker : blockers)
        blocker->letGo();
    while (!sprite->getTexture()->decodesDone(false))
        std::this_thread::yield();
    EXPECT_EQ(drawFrame().at(32, 32), white);
    EXPECT_FALSE(sprite->getTexture()->hasPixels()) << "sent and dropped";
}

} // namespace
