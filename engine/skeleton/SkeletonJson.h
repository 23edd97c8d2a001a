// Reads Spine skeleton JSON, the 3.8 and the 4.0-4.2 dialects (3.7's object-form skins too), for
// what a 2D game draws: bones, slots, skins with region attachments, events, and animations with
// bone, slot colour, attachment, event and draw-order timelines.
//
// Attachment kinds that are not drawn (mesh, path, clipping, ...) and constraint or deform
// sections are skipped; the rest of the file still works. A region attachment without a size or
// without its atlas region is left out and counted (SkeletonData::skippedAttachments). A
// malformed, truncated or inconsistent file (wrong types, non-finite numbers, keys out of time
// order, names that point nowhere) gives null.
#pragma once

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <string_view>

namespace engine {

class SkeletonJson {
public:
    // `atlas` may be null: then no region attachment can be drawn and all are skipped.
    static RefPtr<SkeletonData> read(std::string_view json, const SkeletonAtlas* atlas);
    // Reads the file through FileUtils; null when it is missing or malformed.
    static RefPtr<SkeletonData> readFile(const std::string& file, const SkeletonAtlas* atlas);
};

} // namespace engine
