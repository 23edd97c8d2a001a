// Sprite frames by name, filled from sprite-sheet property lists.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a sheet (TexturePacker plist, formats 0-3) and its texture. A sheet already loaded is
    // kept; when two sheets name the same frame, the first loaded wins. False when the sheet or its
    // texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;

    // The first frame under that name wins.
    void addSpriteFrame(Borrowed<SpriteFrame> frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAll();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedSheets_;
};

} // namespace engine
