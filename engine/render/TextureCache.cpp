#include "engine/render/TextureCache.h"

#include "engine/io/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance()
{
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    if (auto* cached = getTextureForKey(name)) return cached;
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    if (auto* cached = getTextureForKey(path)) return cached;
    auto texture = Texture2D::createWithImageFile(path);
    if (!texture) return nullptr;
    texture->setPath(path);
    textures_[name] = texture;
    textures_[path] = texture;
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const
{
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Borrowed<Texture2D> texture)
{
    if (texture) textures_[key] = texture;
}

} // namespace engine
