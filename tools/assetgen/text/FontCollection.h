// TrueType collections (.ttc) hold several faces sharing tables. The game names plain .ttf
// files, so a face is copied out of a collection into a stand-alone font file.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

bool isFontCollection(const std::vector<unsigned char>& file);

// Face `index` of a collection as a stand-alone sfnt (tables copied, offsets and checksums
// rewritten). False with `error` set when the collection is malformed.
bool extractFace(const std::vector<unsigned char>& collection, unsigned index,
                 std::vector<unsigned char>& face, std::string& error);

} // namespace assetgen
