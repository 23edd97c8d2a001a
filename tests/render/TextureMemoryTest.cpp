// Textures from image files hold their pixels only while something needs them: the header gives
// the size, the file gives the pixels when asked for and again after they were dropped.
#include "support/EngineFixture.h"

#include "engine/io/AssetReport.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Bytes rgba(static_cast<std::size_t>(w) * h * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
    }
    return rgba;
}

class TextureMemoryTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        testing_support::EngineFixture::SetUp();
        folder_ = fs::path(::testing::TempDir()) / ("texture-memory-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        file_ = (folder_ / "image.png").string();
        ASSERT_TRUE(engine::writePng(file_, 3, 2, solid(3, 2, 10, 20, 30)));
    }
    void TearDown() override
    {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Texture2D::setDecodeAhead(false);
        testing_support::EngineFixture::TearDown();
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::string file_;
};

TEST_F(TextureMemoryTest, AFileTextureKnowsItsSizeWithoutDecodingAndDecodesWhenAsked)
{
    engine::RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance().addImage(file_);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_FALSE(texture->hasPixels()) << "nothing has drawn it yet";
    EXPECT_TRUE(texture->canReloadPixels());

    // A sprite built with it under the null backend asks for nothing either.
    auto sprite = engine::Sprite::createWithTexture(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{3, 2}));
    runScene()->addChild(sprite);
    step(2);
    EXPECT_FALSE(texture->hasPixels());

    ASSERT_TRUE(texture->loadPixels());
    EXPECT_EQ(texture->pixels(), solid(3, 2, 10, 20, 30));
    texture->releasePixels();
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->pixels().capacity(), 0u) << "the memory goes too";
    // The file gives them again, as after a lost graphics context.
    ASSERT_TRUE(texture->loadPixels());
    EXPECT_EQ(texture->pixels(), solid(3, 2, 10, 20, 30));
}

TEST_F(TextureMemoryTest, DecodingAheadHappensOnlyForABackendThatUploads)
{
    EXPECT_FALSE(engine::Texture2D::isDecodeAhead()) << "the null backend uses no pixels";
    auto texture = engine::Texture2D::createWithImageFile(file_);
    ASSERT_TRUE(texture);
    texture->prefetchPixels();
    // With nothing decoding, a changed file is what loadPixels finds.
    ASSERT_TRUE(engine::writePng(file_, 3, 2, solid(3, 2, 200, 0, 0)));
    ASSERT_TRUE(texture->loadPixels());
    EXPECT_EQ(texture->pixels(), solid(3, 2, 200, 0, 0));

    engine::Texture2D::setDecodeAhead(true);
    auto ahead = engine::Texture2D::createWithImageFile(file_);
    ASSERT_TRUE(ahead);
    ahead->prefetchPixels(); // reads the file now and decodes on a worker
    ASSERT_TRUE(engine::writePng(file_, 3, 2, solid(3, 2, 0, 0, 200)));
    ASSERT_TRUE(ahead->loadPixels());
    EXPECT_EQ(ahead->pixels(), solid(3, 2, 200, 0, 0)) << "the bytes read when the prefetch began";
}

// An image is decoded when it is first drawn, not when a node is made with it: a screen built but
// hidden never has its images decoded.
TEST_F(TextureMemoryTest, AnImageIsDecodedWhenFirstDrawnNotWhenItsNodeIsMade)
{
    engine::Texture2D::setDecodeAhead(true);
    auto texture = engine::TextureCache::getInstance().addUnpackedImage(file_);
    ASSERT_TRUE(texture);
    auto hidden = engine::Node::create();
    hidden->setVisible(false);
    auto sprite = engine::Sprite::createWithTexture(texture);
    ASSERT_TRUE(sprite);
    hidden->addChild(sprite);
    runScene()->addChild(hidden);
    step(3);
    // Had its decode begun, it would hold the file as it was then.
    ASSERT_TRUE(engine::writePng(file_, 3, 2, solid(3, 2, 0, 200, 0)));
    hidden->setVisible(true);
    step(1); // the first frame to draw it queues its decode, with the file as it is now
    ASSERT_TRUE(engine::writePng(file_, 3, 2, solid(3, 2, 0, 0, 200)));
    ASSERT_TRUE(texture->loadPixels());
    EXPECT_EQ(texture->pixels(), solid(3, 2, 0, 200, 0));
}

int threadsOfThisProcess()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// A scene's prefetches share the one small pool: no thread of their own each, and every image
// decodes as its file was when the prefetch began.
TEST_F(TextureMemoryTest, PrefetchesShareOneSmallPoolOfThreads)
{
    engine::Texture2D::setDecodeAhead(true);
    const std::string big = (folder_ / "big.png").string();
    ASSERT_TRUE(engine::writePng(big, 256, 256, solid(256, 256, 9, 8, 7)));
    // Makes the pool, if this is its first use, so that only prefetches count below.
    auto first = engine::Texture2D::createWithImageFile(big);
    ASSERT_TRUE(first);
    first->prefetchPixels();
    ASSERT_TRUE(first->loadPixels());
    const int before = threadsOfThisProcess();

    std::vector<engine::RefPtr<engine::Texture2D>> textures;
    for (int i = 0; i < 40; ++i) {
        textures.push_back(engine::Texture2D::createWithImageFile(big));
        ASSERT_TRUE(textures.back());
        textures.back()->prefetchPixels();
    }
    EXPECT_EQ(threadsOfThisProcess(), before) << "the pool's threads are there already";
    for (const auto& texture : textures) {
        ASSERT_TRUE(texture->loadPixels());
        EXPECT_EQ(texture->pixels().size(), 256u * 256 * 4);
        EXPECT_EQ(texture->pixels()[0], 9);
    }
}

TEST_F(TextureMemoryTest, AFileThatNoLongerMatchesItsHeaderGivesNoPixels)
{
    auto texture = engine::Texture2D::createWithImageFile(file_);
    ASSERT_TRUE(texture);
    ASSERT_TRUE(engine::writePng(file_, 5, 5, solid(5, 5, 1, 2, 3)));
    engine::AssetReport::clear();
    EXPECT_FALSE(texture->loadPixels()) << "another size than the header declared";
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(engine::AssetReport::failures(),
              std::vector<std::string>{file_ + ": it changed size since it was first read"});
    engine::AssetReport::clear();
    fs::remove(file_);
    EXPECT_FALSE(texture->loadPixels());
    EXPECT_EQ(texture->getPixelsWide(), 3);

    EXPECT_FALSE(engine::Texture2D::createWithImageFile(file_)) << "a missing file";
    EXPECT_FALSE(engine::TextureCache::getInstance().addImage((folder_ / "none.png").string()));
}

TEST_F(TextureMemoryTest, TexturesThatNothingCouldReloadKeepTheirPixels)
{
    Bytes png = engine::encodePng(3, 2, solid(3, 2, 10, 20, 30));
    auto fromBytes = engine::Texture2D::createWithImageData(png.data(), png.size());
    auto fromPixels = engine::Texture2D::createWithPixels(3, 2, solid(3, 2, 1, 1, 1));
    for (engine::Texture2D* texture : {fromBytes.get(), fromPixels.get()}) {
        ASSERT_TRUE(texture);
        EXPECT_FALSE(texture->canReloadPixels());
        texture->releasePixels();
        EXPECT_TRUE(texture->hasPixels());
    }
    // Pixels given to a file texture are its own from then on.
    auto file = engine::Texture2D::createWithImageFile(file_);
    ASSERT_TRUE(file);
    file->updatePixels(1, 1, solid(1, 1, 9, 9, 9));
    EXPECT_FALSE(file->canReloadPixels());
    file->releasePixels();
    EXPECT_EQ(file->pixels(), solid(1, 1, 9, 9, 9));
}

} // namespace
