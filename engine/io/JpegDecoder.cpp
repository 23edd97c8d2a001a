#include "engine/io/JpegDecoder.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>

namespace engine {

namespace {

// A pass over every pixel per scan: a progressive file may have this many scans times pixels.
// Encoders write 10 or so scans; a 4096 x 4096 image may have 16 of them, a 512 x 512 one 1024.
constexpr long long kMaxScanPixels = 1LL << 28;

// libjpeg reports errors through a callback that must not return: it jumps back to the decode,
// which owns nothing a jump could leak (the output vector belongs to the caller).
struct ErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = "";
    bool warned = false;
};

struct Progress {
    jpeg_progress_mgr library;
    long long pixels = 0; // per scan
};

void onError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) mean damaged data; trace messages (level >= 0) mean nothing here. Nothing is
// printed either way.
void onMessage(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && !errors->warned) {
        errors->warned = true;
        (*info->err->format_message)(info, errors->message);
    }
}

void onProgress(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    auto* progress = reinterpret_cast<Progress*>(info->progress);
    if (static_cast<long long>(decompress->input_scan_number) * progress->pixels > kMaxScanPixels) {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more scans than an image of its size needs");
        std::longjmp(errors->jump, 1);
    }
}

bool refuse(std::string* why, const char* reason)
{
    if (why) *why = reason;
    return false;
}

// Adobe's CMYK JPEGs store their inks inverted, which libjpeg hands back as they are.
void cmykToRgba(const std::uint8_t* cmyk, std::uint8_t* rgba, int pixels)
{
    for (int i = 0; i < pixels; ++i, cmyk += 4, rgba += 4) {
        const unsigned k = cmyk[3];
        rgba[0] = static_cast<std::uint8_t>((cmyk[0] * k + 127) / 255);
        rgba[1] = static_cast<std::uint8_t>((cmyk[1] * k + 127) / 255);
        rgba[2] = static_cast<std::uint8_t>((cmyk[2] * k + 127) / 255);
        rgba[3] = 255;
    }
}

// One decode, or only its header when `rgba` is null. Plain locals only: a jump skips no
// destructor.
bool run(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
         std::vector<std::uint8_t>* rgba, std::string* why)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    Progress progress;
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = onError;
    errors.library.emit_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (rgba) rgba->clear();
        return refuse(why, errors.message);
    }
    jpeg_create_decompress(&info);
    progress.library.progress_monitor = onProgress;
    info.progress = &progress.library;
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const int declaredWidth = static_cast<int>(info.image_width),
              declaredHeight = static_cast<int>(info.image_height);
    if (!rgba) {
        jpeg_destroy_decompress(&info);
        width = declaredWidth;
        height = declaredHeight;
        return true;
    }
    if (declaredWidth != width || declaredHeight != height) {
        jpeg_destroy_decompress(&info);
        return refuse(why, "the image's header changed between two reads");
    }
    progress.pixels = static_cast<long long>(width) * height;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    rgba->resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba->data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.warned) {
        rgba->clear();
        return refuse(why, errors.message);
    }
    if (cmyk) cmykToRgba(rgba->data(), rgba->data(), width * height);
    return true;
}

} // namespace

bool isJpeg(const std::uint8_t* bytes, std::size_t size)
{
    return bytes && size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

bool readJpegSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string* why)
{
    width = height = 0;
    return run(bytes, size, width, height, nullptr, why);
}

bool decodeJpeg(const std::uint8_t* bytes, std::size_t size, int width, int height,
                std::vector<std::uint8_t>& rgba, std::string* why)
{
    return run(bytes, size, width, height, &rgba, why);
}

} // namespace engine
