// JPEG files through libjpeg-turbo (Debian's libjpeg62-turbo, fuzzed upstream): Debian's stb_image
// (2.27) overruns its Huffman tables, reads tables a file never defined and overflows its
// coefficients on hostile JPEGs, so the engine decodes JPEGs here and leaves PNGs to stb_image.
//
// A file the library warns about (damaged or cut-short data, which it would fill in grey) is
// refused, as is a progressive file with more scans than an image of its size needs (each scan is
// a pass over every pixel: a few thousand of them in a small file would take minutes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Whether `bytes` open as a JPEG does (SOI).
bool isJpeg(const std::uint8_t* bytes, std::size_t size);

// The size the header declares; false (and why, when asked) when the header does not read.
bool readJpegSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string* why);

// Decodes into `rgba` (resized to width x height x 4, rows from the top), once the header has
// declared exactly `width` x `height`: the caller has checked that size against its limits.
bool decodeJpeg(const std::uint8_t* bytes, std::size_t size, int width, int height,
                std::vector<std::uint8_t>& rgba, std::string* why);

} // namespace engine
