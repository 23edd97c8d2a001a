/*
 * Holds sprite frames by name and, separately, the names of the sheets already loaded; the sheet
 * reader fills both, and removeAll empties them together, so that a sheet can be loaded again
 * afterwards.
 */
#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const
{
    return loadedSheets_.count(plistName) != 0;
}

void SpriteFrameCache::addSpriteFrame(Borrowed<SpriteFrame> frame, const std::string& name)
{
    if (frame) frames_.emplace(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll()
{
    frames_.clear();
    loadedSheets_.clear();
}

} // namespace engine
