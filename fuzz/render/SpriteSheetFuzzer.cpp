// Feeds arbitrary bytes to the sprite-sheet reader as a sheet's property list, cut from a 64 x 32
// texture. Every frame it accepts must lie inside the texture with a positive, finite size.
#include "engine/io/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr int kTextureWidth = 64, kTextureHeight = 32;

engine::Texture2D* sheetTexture()
{
    static engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithPixels(
        kTextureWidth, kTextureHeight, std::vector<std::uint8_t>(kTextureWidth * kTextureHeight * 4, 255));
    return texture.get();
}

bool finite(float v)
{
    return std::isfinite(v);
}

void checkFrame(const engine::SpriteFrame& frame)
{
    const engine::Rect& r = frame.getRect();
    const engine::Vec2 offset = frame.getOffset();
    const engine::Size original = frame.getOriginalSize();
    if (!finite(r.origin.x) || !finite(r.origin.y) || !finite(r.size.width) || !finite(r.size.height) ||
        !finite(offset.x) || !finite(offset.y) || !finite(original.width) || !finite(original.height)) {
        __builtin_trap();
    }
    float w = frame.isRotated() ? r.size.height : r.size.width;
    float h = frame.isRotated() ? r.size.width : r.size.height;
    if (r.size.width <= 0 || r.size.height <= 0 || r.origin.x < 0 || r.origin.y < 0 ||
        r.origin.x + w > kTextureWidth || r.origin.y + h > kTextureHeight) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    engine::PlistValue sheet =
        engine::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    auto& cache = engine::SpriteFrameCache::getInstance();
    int added = cache.addSpriteFramesWithDictionary(sheet, sheetTexture());
    int found = 0;
    bool aliases = false;
    for (const auto& [name, value] : sheet["frames"].dictionary()) {
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) {
            checkFrame(*frame);
            ++found;
        }
        for (const engine::PlistValue& alias : value["aliases"].array()) {
            aliases = true;
            if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(alias.asString())) checkFrame(*frame);
        }
    }
    // Without aliases, every frame added is found under its own name and no other.
    if (!aliases && found != added) __builtin_trap();
    cache.removeAll();
    return 0;
}
