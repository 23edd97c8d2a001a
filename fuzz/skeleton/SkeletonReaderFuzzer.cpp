// Feeds arbitrary bytes to the atlas and skeleton JSON readers. The first byte picks the reader;
// a skeleton that reads is also posed and played through every animation, so hostile keys reach
// the curves, the event queue and the world transforms too.
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Regions for the attachments of the seed skeletons, so region geometry is exercised.
const engine::SkeletonAtlas* seedAtlas()
{
    static engine::RefPtr<engine::SkeletonAtlas> atlas = engine::SkeletonAtlas::parse(
        "fish.png\nsize: 128, 64\npma: true\nbody\nbounds: 0, 0, 64, 60\ntail\nbounds: 64, 0, 20, 40\n"
        "offsets: 2, 3, 24, 44\nrotate: 90\nhat_red\nbounds: 104, 0, 16, 16\nhat_blue\nbounds: 104, 16, 16, "
        "16\n"
        "\nfish2.png\nsize: 32, 32\nglow\nbounds: 0, 0, 32, 32\n");
    return atlas.get();
}

void play(engine::SkeletonData* data)
{
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    for (const engine::SkinData& skin : data->skins())
        skeleton.setSkin(skin.name);
    for (const engine::Animation& animation : data->animations()) {
        state.setAnimation(0, &animation, true);
        state.setAnimation(1, &animation, false);
        for (float dt : {0.f, 0.3f, 0.7f, 1e-3f, 5.f}) {
            state.update(dt);
            skeleton.setToSetupPose();
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (std::size_t s = 0; s < skeleton.slots().size(); ++s)
                skeleton.attachmentOf(static_cast<int>(s));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    if (bytes[0] & 1) {
        engine::RefPtr<engine::SkeletonAtlas> atlas = engine::SkeletonAtlas::parse(text);
        if (atlas) {
            engine::Vec2 uv[4];
            for (const engine::AtlasRegion& region : atlas->regions())
                region.uvs(64, 64, uv);
        }
        return 0;
    }
    if (engine::RefPtr<engine::SkeletonData> data = engine::SkeletonJson::read(text, seedAtlas()))
        play(data.get());
    return 0;
}
