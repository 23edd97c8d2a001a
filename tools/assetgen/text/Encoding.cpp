/*
 * Packs bytes in memory for embedding in text: one function compresses them as gzip, the other
 * spells any bytes as base64, and neither depends on the other.
 */
#include "tools/assetgen/text/Encoding.h"

#include <zlib.h>

namespace assetgen {

std::vector<unsigned char> gzipBytes(const std::vector<unsigned char>& data)
{
    z_stream z{};
    // 15 + 16: a gzip wrapper. zlib writes a zero modification time unless told otherwise.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // Room for the worst case, so that the single deflate call can take all the input and finish.
    // Any result but Z_STREAM_END means an incomplete stream, which is dropped.
    std::vector<unsigned char> out(deflateBound(&z, static_cast<uLong>(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const std::size_t written = out.size() - z.avail_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return {};
    out.resize(written);
    return out;
}

std::string base64(const std::vector<unsigned char>& data)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Missing bytes count as zero and their digits become '='. The single byte 0x4D gives
        // 0x4D0000, digits 19 and 16, so "TQ==".
        const unsigned v = (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                           (i + 2 < data.size() ? data[i + 2] : 0);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < data.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

} // namespace assetgen
