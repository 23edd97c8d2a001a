// Small TIFF files for the readers' tests, written with libtiff.
#pragma once

#include <cstdint>
#include <vector>

struct TiffLayout {
    int width = 1, height = 1;
    int samples = 4;                // per pixel
    int bits = 8;                   // per sample: 8 or 16
    int photometric = 2;            // PHOTOMETRIC_RGB; 1 for grey
    int compression = 1;            // COMPRESSION_NONE; 8 deflate, 5 LZW, 32773 PackBits
    int extraSample = 2;            // EXTRASAMPLE_UNASSALPHA; 1 associated; -1 for none
    bool tiled = false;             // 16 x 16 tiles instead of strips
};

// The file's bytes; `samples` holds width x height x samples values, rows from the top (16-bit
// samples as two bytes each, in the machine's order). Empty when libtiff refuses.
std::vector<std::uint8_t> writeTiff(const TiffLayout& layout, const std::vector<std::uint8_t>& samples);
