// Shared by the run's object tests: a headless director per case on the game's generated assets,
// with the sprite sheets, skeletons and string table loaded once per process, and a running scene
// to hang nodes on. The assets must be there: a build that generated none fails these tests.
#pragma once

#include "support/EngineFixture.h"
#include "support/GameBinary.h"

#include "engine/base/Random48.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/data/UserInfo.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/LocalizationManager.h"

#include <string>

namespace playtest {

inline std::string assetRoot()
{
    return testing_support::gameAssets();
}

class PlayFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot(assetRoot());
        files.setSearchPaths({"iphonehd5"});
        ASSERT_TRUE(files.isFileExist("spines/play/skeleton.atlas.txt"))
            << "the game's assets are missing under GILLWICK_ASSETS (" << assetRoot() << ")";
        loadOnce();
        UserInfo().achievementFlags = 0;
        UserInfo().layoutScale = 1;
        UserInfo().language = gillwick::LanguageCode::English;
        UserInfo().soundMuted = 0;
        scene = runScene();
    }

    static gillwick::UserInfo& UserInfo() { return *gillwick::UserInfo::getInstance(); }
    static void seed(long value) { engine::Random48::getInstance().seed(value); }

    engine::Scene* scene = nullptr;

private:
    static void loadOnce()
    {
        static bool loaded = false;
        if (loaded) return;
        auto& cache = engine::SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"gillwick0.plist", "gillwick1.plist", "gillwick2.plist", "gillwick3.plist", "gillwick4.plist"})
            ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet)) << sheet;
        gillwick::SkeletonHolder::getInstance()->initSkeletons();
        ASSERT_EQ(gillwick::SkeletonHolder::getInstance()->loadedCount(),
                  gillwick::SkeletonHolder::skeletonFileCount());
        ASSERT_TRUE(gillwick::LocalizationManager::getInstance()->readTables());
        ASSERT_GT(gillwick::LocalizationManager::getInstance()->entryCount(), 0u);
        loaded = true;
    }
};

} // namespace playtest
