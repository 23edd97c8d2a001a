// The game's own skeletons, as the asset generator writes them: every one reads through the
// holder with nothing left out, and every animation plays to its end.
#include "game/play/SkeletonHolder.h"

#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Checks the read first and then the playing: the asset root is set before initSkeletons, because
// the holder's files are looked up under it. Each skeleton then runs through each pairing of its
// skins and animations on one node, so state left by one pairing is carried into the next.
TEST(GeneratedSkeletons, EveryGameSkeletonReadsAndPlays)
{
    auto& files = engine::FileUtils::getInstance();
    const std::string assets = testing_support::gameAssets();
    files.setAssetRoot(assets);
    files.setSearchPaths({});
    // Stops here when the folder is missing, so an unbuilt asset tree gives one clear failure
    // instead of one for each skeleton.
    ASSERT_TRUE(files.isFileExist("spines/fish/skeleton.atlas.txt"))
        << "no generated skeletons under " << assets
        << " (the build writes them there; GILLWICK_ASSETS may name another folder)";
    gillwick::SkeletonHolder* holder = gillwick::SkeletonHolder::getInstance();
    holder->initSkeletons();
    EXPECT_EQ(holder->loadedCount(), gillwick::SkeletonHolder::skeletonFileCount());

    std::vector<engine::SkeletonData*> all;
    for (int type = 0; type < gillwick::kZovuvuTypeCount; ++type) {
        all.push_back(holder->getSkeletonBySkinType(static_cast<gillwick::ZovuvuType>(type)));
        all.push_back(holder->getIdelSkeletonBySkinType(static_cast<gillwick::ZovuvuType>(type)));
    }
    for (auto* d : {holder->getColorBallBoostSkeleton(), holder->getCoinTrapSkeleton(),
                    holder->getFingerSkeleton(), holder->getShieldSkeleton(), holder->getRoundLightSkeleton(),
                    holder->getZirurSkeleton(), holder->getGiftBoxSkeleton(),
                    holder->getVendingMachineSkeleton(), holder->getRandomIdleSkeleton()}) {
        all.push_back(d);
    }
    engine::Renderer renderer;
    for (engine::SkeletonData* data : all) {
        // Has to be an ASSERT: the lines below dereference data, and a getter may have returned
        // null.
        ASSERT_TRUE(data);
        SCOPED_TRACE(data->hash());
        EXPECT_EQ(data->skippedAttachments(), 0);
        EXPECT_FALSE(data->animations().empty());
        for (const engine::RegionAttachment& region : data->regions()) {
            EXPECT_TRUE(region.texture) << region.path;
        }
        auto node = engine::SkeletonAnimation::createWithData(data);
        for (const engine::SkinData& skin : data->skins()) {
            ASSERT_TRUE(node->setSkin(skin.name));
            for (const engine::Animation& animation : data->animations()) {
                SCOPED_TRACE(skin.name + " / " + animation.name);
                // A fresh count for each animation. The listener holds it by reference, and the
                // next pass installs a new listener before it updates the node again.
                int completions = 0;
                node->setCompleteListener([&](int, const std::string&) { ++completions; });
                ASSERT_TRUE(node->setAnimation(0, animation.name, false));
                // Runs past the end by at least 0.1 s, about three frames, so rounding cannot
                // leave the animation short. A length of 0.55 s gets 20 updates, to about 0.67 s.
                for (int frame = 0; frame * (1 / 30.f) <= animation.duration + 0.1f; ++frame)
                    node->update(1 / 30.f);
                // Zero would mean the end was not reached, two that a finished animation reported
                // again while held.
                EXPECT_EQ(completions, 1);
                renderer.beginFrame();
                node->visit(renderer, engine::AffineTransform::identity(), true);
                // Looks at the pose after the end, drawn in a frame of its own. A NaN or infinity
                // in a bone's transform would show up here as a bad position.
                for (const engine::Vertex& v : renderer.vertices()) {
                    ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
                }
            }
        }
    }
}
