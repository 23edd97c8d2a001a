/*
 * Turns raw samples into TIFF bytes by letting libtiff write a temporary file, which is then read
 * back and deleted. The layout's tags are set first, since they govern how the pixel data is
 * encoded, and the pixels follow as 16 x 16 tiles or as scanlines. A failed write still goes
 * through the closing and removal, but yields an empty result.
 */
#include "support/TiffWriter.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

std::vector<std::uint8_t> writeTiff(const TiffLayout& layout, const std::vector<std::uint8_t>& samples)
{
    // The process id keeps test processes running side by side apart, and the counter separates
    // calls within one process.
    static int serial = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("gillwick-tiff-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(serial++) + ".tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) return {};
    // TIFFSetField is variadic, so the casts must give each tag the exact integer width libtiff
    // reads for it.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(layout.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(layout.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(layout.samples));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(layout.bits));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<std::uint16_t>(layout.photometric));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, static_cast<std::uint16_t>(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<std::uint16_t>(layout.compression));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, static_cast<std::uint16_t>(ORIENTATION_TOPLEFT));
    if (layout.extraSample >= 0) {
        const std::uint16_t extra = static_cast<std::uint16_t>(layout.extraSample);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::uint16_t{1}, &extra);
    }
    // Four 16-bit samples make 8 bytes a pixel, so a row 10 pixels wide takes 80 bytes.
    const std::size_t pixelBytes = static_cast<std::size_t>(layout.samples) * (layout.bits / 8);
    const std::size_t rowBytes = pixelBytes * static_cast<std::size_t>(layout.width);
    bool ok = true;
    if (layout.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, std::uint32_t{16});
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, std::uint32_t{16});
        std::vector<std::uint8_t> tile(16 * 16 * pixelBytes);
        for (int ty = 0; ty < layout.height; ty += 16)
            for (int tx = 0; tx < layout.width; tx += 16) {
                // The buffer is reused, so clearing it keeps the previous tile's pixels out of the
                // padding. With a width of 20, the second tile across gets 4 real columns and 12
                // of zeros.
                std::fill(tile.begin(), tile.end(), 0);
                for (int y = ty; y < std::min(ty + 16, layout.height); ++y)
                    for (int x = tx; x < std::min(tx + 16, layout.width); ++x)
                        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(y * rowBytes + x * pixelBytes),
                                    pixelBytes, tile.begin() + static_cast<std::ptrdiff_t>(((y - ty) * 16 + (x - tx)) * pixelBytes));
                // Once a write has failed, the short circuit skips the remaining ones and ok stays
                // false.
                ok = ok && TIFFWriteTile(tiff, tile.data(), static_cast<std::uint32_t>(tx),
                                         static_cast<std::uint32_t>(ty), 0, 0) >= 0;
            }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(2));
        std::vector<std::uint8_t> row(rowBytes);
        for (int y = 0; y < layout.height; ++y) {
            // Copied because libtiff takes a non-const buffer, while the caller's samples are
            // const.
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes, row.begin());
            ok = ok && TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) >= 0;
        }
    }
    // Closing writes out pending data and the directory, so it has to come before the file is read
    // back.
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return ok ? bytes : std::vector<std::uint8_t>{};
}
