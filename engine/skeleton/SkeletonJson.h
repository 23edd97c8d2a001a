// Reads Spine skeleton JSON, the 3.8 and the 4.0-4.2 dialects (3.7's object-form skins too), for
// what a 2D game draws: bones, slots, skins with region attachments, events, and animations with
// bone, slot colour, attachment, event and draw-order timelines.
//
// Attachment kinds that are not drawn (mesh, path, clipping, ...) and constraint or deform
// sections are skipped; the rest of the file still works. Every attachment left out, of a kind
// not drawn or a region attachment without a size or its atlas region, is counted by kind
// (SkeletonData::skippedAttachments). A malformed, truncated or inconsistent file (wrong types,
// non-finite numbers, keys out of time order, names that point nowhere) gives null, and the
// reader says where it stopped.
#pragma once

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <string_view>

namespace engine {

// Why a file was refused: the first fault found.
struct SkeletonJsonError {
    // The object being read, as a JSON Pointer: "" for the root, "/bones/2",
    // "/animations/walk/bones/body/rotate/1".
    std::string section;
    std::string key; // the member of that object at fault; empty when the object itself is
    std::string reason;

    // "/bones/2: \"x\" is not a finite number", for a log line.
    std::string message() const;
};

class SkeletonJson {
public:
    // `atlas` may be null: then no region attachment can be drawn and all are skipped. On null,
    // `error` (when given) says why.
    static RefPtr<SkeletonData> read(std::string_view json, const SkeletonAtlas* atlas,
                                     SkeletonJsonError* error = nullptr);
    // Reads the file through FileUtils; null when it is missing or malformed.
    static RefPtr<SkeletonData> readFile(const std::string& file, const SkeletonAtlas* atlas,
                                         SkeletonJsonError* error = nullptr);
};

} // namespace engine
