// Shared by the tests of the run's actors: a headless director per test with a scene running, and
// the game's generated assets (sheets, skeletons, particles) loaded once per process, as the game
// loads them on a 640 x 1136 screen.
#pragma once

#include "support/EngineFixture.h"
#include "support/GameBinary.h"

#include "game/app/CILogoScene.h"
#include "game/app/SearchPaths.h"
#include "game/play/SkeletonHolder.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace actortest {

class ActorTest : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite()
    {
        engine::FileUtils::getInstance().setAssetRoot(testing_support::gameAssets());
        engine::FileUtils::getInstance().setSearchPaths(gillwick::searchPathsForFrameSize({640, 1136}));
        gillwick::addGameSpriteSheets();
        gillwick::SkeletonHolder::getInstance()->initSkeletons();
    }
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(testing_support::gameAssets()))
            << "no generated assets at " << testing_support::gameAssets();
        ASSERT_EQ(gillwick::SkeletonHolder::getInstance()->loadedCount(),
                  gillwick::SkeletonHolder::skeletonFileCount());
        EngineFixture::SetUp();
        engine::AudioEngine::setBackend(&audio);
        scene = runScene();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        engine::AudioEngine::setBackend(nullptr);
    }
    // The files played so far, in order.
    std::vector<std::string> played() const
    {
        std::vector<std::string> files;
        for (const auto& sound : audio.sounds())
            files.push_back(sound.path);
        return files;
    }

    // The animation a skeleton's track 0 plays ("" for none), and whether it loops.
    static std::string playing(const engine::SkeletonAnimation* node)
    {
        const engine::Animation* animation = node ? node->getCurrentAnimation(0) : nullptr;
        return animation ? animation->name : "";
    }
    static bool looping(engine::SkeletonAnimation* node)
    {
        const engine::TrackEntry* entry = node->getState().getCurrent(0);
        return entry && entry->loop;
    }
    // Frames until `done` holds, at most `limit`; whether it did.
    template <class Done> bool stepUntil(Done done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    engine::Scene* scene = nullptr;
    engine::RecordingAudioBackend audio;
};

} // namespace actortest
