// Sprite frames by name, filled from sprite-sheet property lists.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a sheet (TexturePacker plist, formats 0-3) and its texture. A sheet already loaded is
    // kept; when two sheets name the same frame, the first loaded wins. False when the sheet or its
    // texture cannot be read, or when not one of its frames can be used.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // Adds the frames of a sheet already parsed, cut from `texture`; returns how many were usable.
    // A frame is refused when a number of it is not finite, its size is not positive, or it
    // reaches outside the texture.
    int addSpriteFramesWithDictionary(const PlistValue& sheet, Borrowed<Texture2D> texture);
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
