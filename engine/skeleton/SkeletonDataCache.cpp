/*
 * Maps each skeleton file to its parsed data, so repeated loads share one object. The overload
 * taking an atlas file name checks the cache, reads the atlas and hands over to the other
 * overload, which parses, reports what was left out and stores the result. Failures are reported
 * but not stored.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstdio>

namespace engine {

SkeletonDataCache& SkeletonDataCache::getInstance()
{
    static SkeletonDataCache instance;
    return instance;
}

namespace {

// Indexed by SkippedAttachment, so the order must follow that enum. An entry missing at the end
// would be a null pointer.
constexpr const char* kSkippedNames[kSkippedAttachmentKinds] = {
    "region attachments without a width or height",
    "region attachments whose image the atlas lacks",
    "mesh attachments",
    "linkedmesh attachments",
    "boundingbox attachments",
    "path attachments",
    "point attachments",
    "clipping attachments",
    "attachments of an unknown type",
};

// What the reader left out of a file that draws, said once for the file.
void sayIgnored(const std::string& file, const SkeletonData& data)
{
    for (std::size_t kind = 0; kind < kSkippedAttachmentKinds; ++kind) {
        const int count = data.skippedAttachments(static_cast<SkippedAttachment>(kind));
        if (count > 0)
            AssetReport::ignored(file, kSkippedNames[kind],
                                 std::to_string(count) + (count == 1 ? " of them is" : " of them are") + " not drawn");
    }
    for (const SkeletonData::IgnoredPart& part : data.ignoredParts())
        AssetReport::ignored(file, part.key, part.what);
}

} // namespace

// The same name may find another file once the search paths change, so the key is the file found.
std::string SkeletonDataCache::keyFor(const std::string& skeletonFile) const
{
    // A file that is not found keeps its own name as key, so lookups still work and simply miss.
    std::string path = FileUtils::getInstance().fullPathForFilename(skeletonFile);
    return path.empty() ? skeletonFile : path;
}

SkeletonData* SkeletonDataCache::get(const std::string& skeletonFile) const
{
    auto it = entries_.find(keyFor(skeletonFile));
    return it == entries_.end() ? nullptr : it->second.get();
}

SkeletonData* SkeletonDataCache::load(const std::string& skeletonFile, const SkeletonAtlas* atlas)
{
    std::string key = keyFor(skeletonFile);
    // On a hit `atlas` is ignored: the data keeps the regions it was first read with.
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.get();
    SkeletonJsonError error;
    RefPtr<SkeletonData> data = SkeletonJson::readFile(skeletonFile, atlas, &error);
    if (!data) {
        AssetReport::failed(skeletonFile, "the skeleton is refused: " + error.message());
        return nullptr;
    }
    sayIgnored(skeletonFile, *data);
    // The map holds its own reference; the raw pointer returned is borrowed, and a caller that
    // must outlast removeAll() needs a reference of its own.
    return entries_.emplace(key, data).first->second.get();
}

SkeletonData* SkeletonDataCache::load(const std::string& skeletonFile, const std::string& atlasFile)
{
    if (SkeletonData* cached = get(skeletonFile)) return cached;
    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(atlasFile);
    // createFromFile() has already reported the reason.
    if (!atlas) return nullptr;
    return load(skeletonFile, atlas.get());
}

} // namespace engine
