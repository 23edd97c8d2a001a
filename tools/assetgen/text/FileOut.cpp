/*
 * Writes a byte string to a path, replacing what was there.
 */
#include "tools/assetgen/text/FileOut.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

bool writeTextFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() flushes, so one test covers a failed open, write or flush, and also a folder that
    // could not be made, since the open then fails.
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
