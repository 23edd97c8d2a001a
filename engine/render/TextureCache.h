// Textures by file name, loaded once through FileUtils and shared.
//
// Adding an image reads only its header; its pixels are decoded when needed (see Texture2D).
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Null when the file is missing, not an image, or one past the limits of ImageDecoder.h.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    void addTexture(const std::string& key, Borrowed<Texture2D> texture);
    void removeAllTextures() { textures_.clear(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
