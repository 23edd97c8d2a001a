// PVR textures (PowerVR's container, versions 2 and 3), raw or wrapped in a .ccz (a 16-byte header
// over a zlib stream), as TexturePacker writes them: the top mip level of the uncompressed forms
// RGBA8888, RGBA4444, RGB565 and RGBA5551 becomes RGBA8, its colours as stored (whether they are
// premultiplied is the sheet's to say, in its metadata, as TexturePacker writes it). Compressed forms (PVRTC, ETC...), encrypted .ccz files and other layouts are
// refused, saying which.
//
// A .ccz is inflated no further than its header and the top level need, whatever it declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Whether `bytes` open as a PVR file or a .ccz does.
bool isPvr(const std::uint8_t* bytes, std::size_t size);

// The size the header declares; false (and why, when asked) when it does not read or is a form
// that is not decoded.
bool readPvrSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string* why);

// Decodes the top level into `rgba` (width x height x 4, rows from the top), once the header has
// declared exactly `width` x `height`: the caller has checked that size against its limits.
bool decodePvr(const std::uint8_t* bytes, std::size_t size, int width, int height, std::vector<std::uint8_t>& rgba,
               std::string* why);

} // namespace engine
