// Every asset name the game's code asks for resolves through the engine, the way the code loads
// it: sheet frames from the sprite-frame cache, files through the search paths of a 640 x 1136
// screen, skeletons through the skeleton cache.
#include "game/app/CILogoScene.h"
#include "game/app/SearchPaths.h"
#include "game/data/SkinCatalogue.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/GraySprite.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SpriteFlow.h"
#include "game/ui/meta/PosterLayer.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include "support/GameBinary.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using engine::FileUtils;

// Points the engine's shared singletons at the generated assets once, then asks them for each name
// the game uses. The suite setup fills the file lookup and the sprite-frame cache, and every test
// reads that shared state, so no test may change the root or the search paths. The names come
// mostly from the game's own functions and tables, so a renamed asset or an edited table shows up
// here. Checks inside the tests are EXPECTs, so one run reports all missing names of a list.
class CodeNamesTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp, so the folder has not been checked yet when the sheets
    // are loaded.
    static void SetUpTestSuite()
    {
        FileUtils::getInstance().setAssetRoot(testing_support::gameAssets());
        FileUtils::getInstance().setSearchPaths(gillwick::searchPathsForFrameSize({640, 1136}));
        // Comes last because the sheets are looked up through the root and search paths set above.
        gillwick::addGameSpriteSheets();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing folder gives one
        // clear message per test instead of a long list of names.
        ASSERT_TRUE(std::filesystem::is_directory(testing_support::gameAssets()))
            << "no generated assets at " << testing_support::gameAssets();
    }
    // An image the way MenuItemImage::spriteFor looks it up: a frame, else a file.
    static bool imageResolves(const std::string& name)
    {
        // The order matters: || stops at the first hit, so the texture cache is asked to load a
        // file only when no frame has the name.
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) ||
               engine::TextureCache::getInstance().addImage(name);
    }
};

TEST_F(CodeNamesTest, TheFiveSheetsLoad)
{
    for (const char* sheet :
         {"gillwick0.plist", "gillwick1.plist", "gillwick2.plist", "gillwick3.plist", "gillwick4.plist"}) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
}

TEST_F(CodeNamesTest, ThePicturesOfTheTitleResolve)
{
    // Asked of the texture cache directly, so a sprite frame of the same name would not satisfy
    // it.
    EXPECT_TRUE(engine::TextureCache::getInstance().addImage("soundsAndroid/Default-568h@2x.png"));
    for (int n = 1; n <= 31; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(imageResolves(gillwick::PosterLayer::posterImageName(n)));
    }
    for (const char* part : {"GW_gameposter_logo.png", "GW_gameposter_08-2.png", "GW_gameposter_20-2.png"}) {
        EXPECT_TRUE(imageResolves(part)) << part;
    }
}

TEST_F(CodeNamesTest, FontsTablesAndShadersResolve)
{
    for (int language : {gillwick::LanguageCode::English, gillwick::LanguageCode::Chinese,
                         gillwick::LanguageCode::Korean, gillwick::LanguageCode::Japanese}) {
        EXPECT_TRUE(FileUtils::getInstance().isFileExist(gillwick::fontPathForLanguage(language)))
            << gillwick::fontPathForLanguage(language);
    }
    EXPECT_TRUE(FileUtils::getInstance().isFileExist("Tables/Localization.csv"));
    EXPECT_TRUE(FileUtils::getInstance().isFileExist(gillwick::GraySprite::kShaderFile));
    EXPECT_TRUE(FileUtils::getInstance().isFileExist(gillwick::SpriteFlow::kShaderFile));
}

TEST_F(CodeNamesTest, EverySkeletonOfTheCacheLoads)
{
    auto* holder = gillwick::SkeletonHolder::getInstance();
    holder->initSkeletons();
    // Only totals are compared, so a failure tells how many skeletons are short but not which.
    // initSkeletons has to run first.
    EXPECT_EQ(holder->loadedCount(), gillwick::SkeletonHolder::skeletonFileCount());
}

TEST_F(CodeNamesTest, EverySoundTheManagerCanPlayResolves)
{
    auto& files = FileUtils::getInstance();
    for (const char* effect : gillwick::kSoundEffectFiles)
        EXPECT_TRUE(files.isFileExist(effect)) << effect;
    for (int skin = 0; skin < gillwick::kSkinTableSize; ++skin) {
        EXPECT_TRUE(files.isFileExist(gillwick::musicFileOfSkin(skin))) << gillwick::musicFileOfSkin(skin);
        const int zirur = gillwick::SoundManager::zirurSoundSetOfSkin(skin);
        // A skin without a sound set is skipped here, after its music file has already been
        // checked.
        if (zirur == gillwick::kNoZirurSoundSet) continue;
        const std::string file = std::string("soundsAndroid/zirur/zirur_") +
                                 gillwick::SoundManager::zirurSoundSetName(zirur) + ".ogg";
        EXPECT_TRUE(files.isFileExist(file)) << file;
    }
    for (const auto& set : gillwick::jumpSets()) {
        for (int v : set.variants)
            EXPECT_TRUE(files.isFileExist(gillwick::jumpSoundFile(set, v)))
                << gillwick::jumpSoundFile(set, v);
    }
    // The braced list needs both calls to return the same type; each set is then tried with each
    // of its own variants.
    for (auto sets : {gillwick::boostVoices(), gillwick::voiceSets()}) {
        for (const auto& set : sets) {
            for (int v : set.variants)
                EXPECT_TRUE(files.isFileExist(gillwick::voiceSoundFile(set, v)))
                    << gillwick::voiceSoundFile(set, v);
        }
    }
}

} // namespace
