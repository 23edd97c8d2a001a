// Fixture files for the skeleton tests (tests/skeleton/fixtures): one skeleton written in the 3.8
// and in the 4.2 dialect, and one atlas in the old and in the 4.x form.
#pragma once

#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonJson.h"

#include <string>

namespace skeleton_test {

inline constexpr const char* kAtlas = "skel/fish.atlas.txt";
inline constexpr const char* kOldAtlas = "skel/fish-old.atlas.txt";
inline constexpr const char* kSkeleton42 = "skel/fish42.json";
inline constexpr const char* kSkeleton38 = "skel/fish38.json";

// Points FileUtils at the fixtures and gives the atlas pages stand-in images (the atlas asks the
// texture cache by name, so no image file is needed), sized as the atlas says.
inline void useFixtures()
{
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(GILLWICK_SKELETON_FIXTURES);
    files.setSearchPaths({});
    auto& textures = engine::TextureCache::getInstance();
    textures.removeAllTextures();
    engine::SkeletonDataCache::getInstance().removeAll();
    auto page = [&](const char* name, int w, int h) {
        auto texture =
            engine::Texture2D::createWithPixels(w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255));
        textures.addTexture(name, texture.get());
    };
    page("skel/fish.png", 128, 64);
    page("skel/fish2.png", 32, 32);
}

inline void dropFixtures()
{
    engine::TextureCache::getInstance().removeAllTextures();
    engine::SkeletonDataCache::getInstance().removeAll();
}

inline std::string fixtureText(const char* name)
{
    return engine::FileUtils::getInstance().getStringFromFile(name);
}

inline engine::RefPtr<engine::SkeletonData> loadFixture(const char* skeleton, const char* atlasFile = kAtlas)
{
    auto atlas = engine::SkeletonAtlas::createFromFile(atlasFile);
    return engine::SkeletonJson::readFile(skeleton, atlas.get());
}

} // namespace skeleton_test
