// Reads TexturePacker's plist sheets (formats 0 to 3) into the sprite-frame cache.
#include "engine/render/SpriteFrameCache.h"

#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

// "{a,b}" -> a, b. Spaces and decimals are allowed.
bool parsePair(const std::string& text, float& a, float& b)
{
    // The result counts conversions only, so text after the second number, the closing brace
    // included, is not checked. A failed read may already have written a, so callers use the pair
    // only after true.
    return std::sscanf(text.c_str(), " { %f , %f }", &a, &b) == 2;
}

// "{{x,y},{w,h}}"
bool parseRect(const std::string& text, Rect& out)
{
    float x, y, w, h;
    // out is written only once all four numbers are read, so a failed parse leaves it as it was.
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    out = Rect(x, y, w, h);
    return true;
}

// A number of a format-0 frame as a float; false when it is not finite or beyond a float's range.
bool numberOf(const PlistValue& frame, const char* key, float& out)
{
    double value = frame[key].asNumber();
    // The range is checked before the cast because converting a double beyond a float's range is
    // undefined: 1e39 is finite as a double but does not fit.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

bool isFinite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool isFinite(Size s)
{
    return std::isfinite(s.width) && std::isfinite(s.height);
}

std::string siblingPath(const std::string& plistPath, const std::string& name)
{
    // Sheets name their texture relative to themselves: "ui/hero.plist" with "hero.png" gives
    // "ui/hero.png".
    return (std::filesystem::path(plistPath).parent_path() / name).string();
}

// The format only decides which keys are read; every format then passes the same checks. Null
// refuses this one frame. The texture is dereferenced unchecked, so the caller must rule out null
// first.
RefPtr<SpriteFrame> readFrame(const PlistValue& f, int format, Texture2D* texture)
{
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    float a = 0, b = 0;
    if (format == 0) {
        if (!numberOf(f, "x", rect.origin.x) || !numberOf(f, "y", rect.origin.y) ||
            !numberOf(f, "width", rect.size.width) || !numberOf(f, "height", rect.size.height) ||
            !numberOf(f, "offsetX", offset.x) || !numberOf(f, "offsetY", offset.y) ||
            !numberOf(f, "originalWidth", original.width) ||
            !numberOf(f, "originalHeight", original.height)) {
            return nullptr;
        }
    } else if (format == 1 || format == 2) {
        // Only the rectangle is required here. An offset or source size that does not parse keeps
        // its default and the frame is still used.
        if (!parseRect(f["frame"].asString(), rect)) return nullptr;
        rotated = f["rotated"].asBool();
        if (parsePair(f["offset"].asString(), a, b)) offset = {a, b};
        if (parsePair(f["sourceSize"].asString(), a, b)) original = {a, b};
    } else if (format == 3) {
        Rect textureRect;
        if (!parseRect(f["textureRect"].asString(), textureRect)) return nullptr;
        // The origin comes from textureRect, but spriteSize, when readable, replaces its size:
        // {{10,20},{30,40}} with {32,40} gives a 32 by 40 frame at 10,20.
        Size size = textureRect.size;
        if (parsePair(f["spriteSize"].asString(), a, b)) size = {a, b};
        rect = Rect(textureRect.origin, size);
        rotated = f["textureRotated"].asBool();
        if (parsePair(f["spriteOffset"].asString(), a, b)) offset = {a, b};
        if (parsePair(f["spriteSourceSize"].asString(), a, b)) original = {a, b};
    } else {
        // Also reached by -1, which the caller passes for a format it does not accept.
        return nullptr;
    }
    // "nan" and "inf" read as numbers, and every comparison with NaN is false: refuse them first.
    if (!isFinite(rect.origin) || !isFinite(rect.size) || !isFinite(offset) || !isFinite(original))
        return nullptr;
    if (rect.size.width <= 0 || rect.size.height <= 0) return nullptr;
    // A frame that reaches outside its texture would sample garbage: refuse it.
    float occupiedW = rotated ? rect.size.height : rect.size.width;
    // The rectangle holds the upright size, while a rotated frame lies on its side in the texture.
    // A rotated 100 by 40 frame takes up 40 by 100 texels, so it fits a 64 by 128 texture that
    // would refuse it unrotated.
    float occupiedH = rotated ? rect.size.width : rect.size.height;
    // Touching the far edge is allowed: x 56 plus width 8 passes in a texture 64 wide.
    if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + occupiedW > texture->getPixelsWide() ||
        rect.origin.y + occupiedH > texture->getPixelsHigh()) {
        return nullptr;
    }
    // The size goes on unswapped beside the rotated flag; the swap above serves the bounds check
    // alone.
    return SpriteFrame::create(texture, rect, rotated, offset, original);
}

// Frame keys of TexturePacker's that change the picture and are not read, and what is lost.
struct IgnoredFrameKey {
    const char* key;
    const char* what;
};
constexpr IgnoredFrameKey kIgnoredFrameKeys[] = {
    {"vertices", "polygon frames are drawn as their whole rectangles"},
    {"verticesUV", "polygon frames are drawn as their whole rectangles"},
    {"triangles", "polygon frames are drawn as their whole rectangles"},
    {"anchor", "the frames' pivots are not used; sprites keep their own anchor"},
};

// Reports each key at most once per sheet, stopping at the first frame that has it, however many
// frames do.
void sayIgnored(const std::string& plistPath, const PlistValue& frames)
{
    for (const IgnoredFrameKey& ignored : kIgnoredFrameKeys) {
        for (const auto& entry : frames.dictionary()) {
            if (entry.second.has(ignored.key)) {
                AssetReport::ignored(plistPath, ignored.key, ignored.what);
                break;
            }
        }
    }
}

} // namespace

// The result counts sheet entries that gave a frame, not names added: aliases do not count, and an
// entry whose name was already taken still does.
int SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& sheet, Borrowed<Texture2D> texture)
{
    const PlistValue& frames = sheet["frames"];
    if (!texture || !frames.isDictionary()) return 0;
    double number = sheet["metadata"]["format"].asNumber(0);
    // The range is checked before the cast, which is undefined for NaN or values too large for an
    // int. A fraction is cut off, so 2.7 reads as 2, while 4 becomes -1 and has every frame
    // refused. A missing format reads as 0.
    int format = std::isfinite(number) && number >= 0 && number < 4 ? static_cast<int>(number) : -1;
    int added = 0;
    for (const auto& [name, frame] : frames.dictionary()) {
        // A refused frame loses its aliases with it, but the rest of the sheet is still read.
        if (auto spriteFrame = readFrame(frame, format, texture)) {
            // The name and its aliases share one frame object, and the cache holds its own
            // reference under each, so the frame outlives this local pointer.
            addSpriteFrame(spriteFrame.get(), name);
            for (const auto& alias : frame["aliases"].array())
                addSpriteFrame(spriteFrame.get(), alias.asString());
            ++added;
        }
    }
    return added;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName)
{
    // Sheets are remembered under the name as given, not the resolved path, so the same file under
    // another spelling is read again; its frames then lose to those already cached.
    if (isSpriteFramesWithFileLoaded(plistName)) return true;
    std::string plistPath = FileUtils::getInstance().fullPathForFilename(plistName);
    if (plistPath.empty()) {
        AssetReport::failed(plistName, "it is not found; its sprite frames are missing");
        return false;
    }
    PlistValue sheet = PlistValue::parseFile(plistPath);
    if (!sheet["frames"].isDictionary()) {
        AssetReport::failed(plistPath, sheet.isDictionary() ? "it has no frames dictionary; its sprite frames are missing"
                                                            : "it is no property list (damaged or cut short); its sprite frames are missing");
        return false;
    }

    const PlistValue& metadata = sheet["metadata"];
    // The first name that is not empty wins. Without either key the sheet's own name serves:
    // "ui/hero.plist" gives "hero.png", with the directory dropped because siblingPath puts it
    // back.
    std::string textureName = metadata["realTextureFileName"].asString();
    if (textureName.empty()) textureName = metadata["textureFileName"].asString();
    if (textureName.empty())
        textureName = std::filesystem::path(plistName).replace_extension(".png").filename().string();

    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(siblingPath(plistPath, textureName));
    if (!texture) {
        // The texture's own failure is said by the cache.
        AssetReport::failed(plistPath, "its texture " + textureName + " cannot be loaded; its " +
                                           std::to_string(sheet["frames"].dictionary().size()) +
                                           " sprite frames are missing");
        return false;
    }
    // A packer that stored the colours premultiplied says so; drawn as straight, they would be
    // premultiplied twice.
    if (metadata["premultiplyAlpha"].asBool(false)) texture->setPremultipliedAlpha(true);
    // A sheet that gives no frame at all is broken, not loaded.
    if (addSpriteFramesWithDictionary(sheet, texture) == 0) {
        // With a count of 0 no name or alias was added, so there is nothing to undo.
        AssetReport::failed(plistPath, "not one of its frames can be used");
        return false;
    }
    sayIgnored(plistPath, sheet["frames"]);
    // Recorded only after everything has succeeded, so a sheet that failed at any step above is
    // tried afresh on the next call.
    loadedSheets_.insert(plistName);
    return true;
}

} // namespace engine
