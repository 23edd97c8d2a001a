// Images stored inside a text file: base64 of the image file's bytes, usually gzip'd first (the
// way particle property lists carry their texture). Decoding is bounded, so a hostile file can
// neither blow up memory nor crash the reader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of base64 text; whitespace is skipped, padding is optional. Empty on any other
// character or a dangling final symbol.
std::vector<std::uint8_t> decodeBase64(std::string_view text);

// The bytes of an embedded image: base64-decoded, then inflated when they are gzip or zlib data
// (at most `maxBytes` out). Empty when the text is not valid or the stream is corrupt or too big.
std::vector<std::uint8_t> decodeEmbeddedImage(std::string_view base64Text, std::size_t maxBytes = 32u << 20);

} // namespace engine
