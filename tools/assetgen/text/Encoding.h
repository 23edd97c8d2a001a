// The two encodings a particle file's embedded texture needs: gzip (zlib, with a zero time stamp
// so the bytes never change) and base64.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Empty when zlib fails.
std::vector<unsigned char> gzipBytes(const std::vector<unsigned char>& data);
std::string base64(const std::vector<unsigned char>& data);

} // namespace assetgen
