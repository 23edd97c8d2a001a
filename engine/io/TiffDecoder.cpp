/*
 * Decodes the first image of a TIFF held in memory into straight RGBA8, giving libtiff callbacks
 * that read the caller's bytes. OpenTiff ties the open handle, the read position and the first
 * error message together, and closes the handle on each way out. Plain 8-bit layouts are copied
 * row by row with their stored values; the others go through libtiff's RGBA reader. Either way,
 * associated alpha is divided out at the end.
 */
#include "engine/io/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// The file in memory, read through libtiff's client callbacks.
struct Source {
    // Borrowed, not copied: the caller's buffer must outlive the open TIFF.
    const std::uint8_t* bytes;
    std::size_t size;
    // May lie past `size` after a seek; readSource checks for that.
    std::size_t at = 0;
    std::string error; // libtiff's first complaint
};

tmsize_t readSource(thandle_t handle, void* into, tmsize_t count)
{
    auto& s = *static_cast<Source*>(handle);
    // Must come before the subtraction below, which would wrap for a position past the end.
    if (count <= 0 || s.at >= s.size) return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(count), s.size - s.at);
    std::memcpy(into, s.bytes + s.at, n);
    s.at += n;
    return static_cast<tmsize_t>(n);
}

// libtiff wants a write callback even for a file opened for reading.
tmsize_t writeNothing(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t seekSource(thandle_t handle, toff_t offset, int whence)
{
    auto& s = *static_cast<Source*>(handle);
    std::uint64_t base = whence == SEEK_CUR ? s.at : whence == SEEK_END ? s.size : 0;
    // The offset is unsigned, so comparing it with the room left above `base` keeps the sum from
    // wrapping.
    if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
    // Past the end is allowed (reads there give nothing), as for a file.
    s.at = static_cast<std::size_t>(std::min<std::uint64_t>(base + offset, SIZE_MAX));
    return s.at;
}

// The bytes belong to the caller, so there is nothing to release.
int closeSource(thandle_t)
{
    return 0;
}

toff_t sizeOfSource(thandle_t handle)
{
    return static_cast<Source*>(handle)->size;
}

int mapSource(thandle_t handle, void** base, toff_t* size)
{
    auto& s = *static_cast<Source*>(handle);
    *base = const_cast<std::uint8_t*>(s.bytes);
    *size = s.size;
    return 1;
}

void unmapSource(thandle_t, void*, toff_t) {}

int keepError(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto& s = *static_cast<Source*>(user);
    // Later messages are often consequences of the first, so only that one is kept, cut to 255
    // characters.
    if (s.error.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        s.error = text;
    }
    // Nonzero tells libtiff the message is dealt with, so its global handler does not print it.
    return 1;
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

bool refuse(std::string* why, std::string reason)
{
    if (why) *why = std::move(reason);
    return false;
}

// An open file, closed however the decode ends.
class OpenTiff {
public:
    // If the options or the open fail, tiff_ stays null; callers must test get() before using it.
    OpenTiff(const std::uint8_t* bytes, std::size_t size) : source_{bytes, size, 0, {}}
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        if (!options) return;
        TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, &source_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, dropWarning, nullptr);
        // No one allocation of a texture's decode needs more than its largest image's rows.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t{256} << 20);
        // The m in the mode asks libtiff not to map the file, so its reads go through readSource
        // and seekSource.
        tiff_ = TIFFClientOpenExt("image", "rm", &source_, readSource, writeNothing, seekSource, closeSource,
                                  sizeOfSource, mapSource, unmapSource, options);
        // Needed only during the open, and freed whether or not that worked.
        TIFFOpenOptionsFree(options);
    }
    ~OpenTiff()
    {
        if (tiff_) TIFFClose(tiff_);
    }
    // libtiff holds the address of source_, and a copy would close the same handle twice.
    OpenTiff(const OpenTiff&) = delete;
    OpenTiff& operator=(const OpenTiff&) = delete;

    TIFF* get() const { return tiff_; }
    // Puts the caller's words first and adds libtiff's own message when there is one.
    bool fail(std::string* why, const char* what) const
    {
        return refuse(why, source_.error.empty() ? std::string(what) : std::string(what) + ": " + source_.error);
    }

private:
    Source source_;
    TIFF* tiff_ = nullptr;
};

void unpremultiply(std::uint8_t* p, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        // Alpha 0 would divide by zero, and alpha 255 would change nothing.
        if (a == 0 || a == 255) continue;
        // Rounds to nearest: colour 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. A colour
        // above its alpha, which proper premultiplied data does not have, is capped: 200 at alpha
        // 100 would give 510 and becomes 255.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

// The layouts read row by row, exactly: 8-bit, interleaved, grey or RGB, with or without alpha.
bool readRows(TIFF* tiff, int width, int height, std::uint16_t samples, bool rgb, std::uint8_t* out)
{
    std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
    // The loop below reads width * samples bytes of each row. This also catches the 0 that
    // TIFFScanlineSize gives when it cannot work out a size.
    if (row.size() < static_cast<std::size_t>(width) * samples) return false;
    for (int y = 0; y < height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
        std::uint8_t* o = out + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, o += 4) {
            const std::uint8_t* s = row.data() + static_cast<std::size_t>(x) * samples;
            const int colours = rgb ? 3 : 1;
            o[0] = s[0];
            // Grey has one colour sample, which fills all three channels. Alpha, if present,
            // follows the colours: index 3 for RGB, 1 for grey.
            o[1] = s[rgb ? 1 : 0];
            o[2] = s[rgb ? 2 : 0];
            o[3] = samples > colours ? s[colours] : 255;
        }
    }
    return true;
}

} // namespace

bool isTiff(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < 4) return false;
    // The first two bytes give the byte order, in which the number after them is stored: 42 for
    // classic TIFF, 43 for BigTIFF.
    return (bytes[0] == 'I' && bytes[1] == 'I' && (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0) ||
           (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && (bytes[3] == 42 || bytes[3] == 43));
}

bool readTiffSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string* why)
{
    OpenTiff tiff(bytes, size);
    if (!tiff.get()) return tiff.fail(why, "not a TIFF image");
    std::uint32_t w = 0, h = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h))
        return refuse(why, "the TIFF image declares no size");
    // Clamped rather than just cast, so a huge size stays huge for the caller's limits instead of
    // turning negative.
    width = static_cast<int>(std::min<std::uint32_t>(w, 0x7fffffff));
    height = static_cast<int>(std::min<std::uint32_t>(h, 0x7fffffff));
    return true;
}

bool decodeTiff(const std::uint8_t* bytes, std::size_t size, int width, int height, std::vector<std::uint8_t>& rgba,
                std::string* why)
{
    OpenTiff tiff(bytes, size);
    TIFF* t = tiff.get();
    if (!t) return tiff.fail(why, "not a TIFF image");
    std::uint32_t w = 0, h = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    // A missing tag leaves its 0 in place, so it fails here too unless 0 was asked for.
    if (w != static_cast<std::uint32_t>(width) || h != static_cast<std::uint32_t>(height))
        return refuse(why, "the TIFF header changed");
    std::uint16_t bits = 0, samples = 0, planar = 0, photometric = 0, extraCount = 0;
    std::uint16_t* extra = nullptr;
    // Absent tags take the standard's defaults, such as one bit and one sample. Photometric has
    // none, so it is asked for separately and its absence remembered.
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    const bool hasPhotometric = TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) != 0;
    // `extra` points into libtiff's own memory, valid while the file is open. Only the first extra
    // sample is considered, as the row reader takes no more than one.
    const bool associated = extraCount > 0 && extra && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const bool rgb = hasPhotometric && photometric == PHOTOMETRIC_RGB;
    const bool grey = hasPhotometric && photometric == PHOTOMETRIC_MINISBLACK;
    const std::uint16_t colours = rgb ? 3 : 1;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    rgba.assign(pixels * 4, 0);

    // readRows needs all of this: one byte per sample, samples side by side, scanlines rather than
    // tiles, and at most one sample beyond the colours.
    if (bits == 8 && planar == PLANARCONFIG_CONTIG && (rgb || grey) && !TIFFIsTiled(t) &&
        (samples == colours || samples == colours + 1)) {
        if (!readRows(t, width, height, samples, rgb, rgba.data())) {
            // Rows read before the failure are dropped, so no partial image reaches the caller.
            rgba.clear();
            return tiff.fail(why, "the TIFF image data is damaged");
        }
        if (associated) unpremultiply(rgba.data(), pixels);
        return true;
    }
    // libtiff's own reading: any other layout, with alpha made associated.
    std::vector<std::uint32_t> raster(pixels);
    // The last argument stops at the first error, so damaged data fails instead of giving a partly
    // filled image.
    if (!TIFFReadRGBAImageOriented(t, w, h, raster.data(), ORIENTATION_TOPLEFT, 1)) {
        rgba.clear();
        return tiff.fail(why, "the TIFF image cannot be read");
    }
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t p = raster[i];
        rgba[i * 4] = static_cast<std::uint8_t>(TIFFGetR(p));
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(TIFFGetG(p));
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(TIFFGetB(p));
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(TIFFGetA(p));
    }
    // Without extra samples the image is opaque, and there is nothing to divide.
    if (extraCount > 0) unpremultiply(rgba.data(), pixels);
    return true;
}

} // namespace engine
