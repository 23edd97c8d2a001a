/*
 * Encodes mono samples into a complete Ogg Vorbis file held in memory, and can save that file to
 * disk. Samples pass through the Vorbis analysis and come out as packets, and an Ogg stream
 * gathers the packets into pages whose bytes are appended to one vector. The three header packets
 * have to enter the stream before any audio. The saving function takes an empty vector as failure
 * and prints the error text set along with it.
 */
#include "tools/assetgen/audio/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {

// A page is two spans that point into the stream's own memory, so both are copied out at once,
// before the next call on the stream reuses it.
void appendPage(std::vector<unsigned char>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<unsigned char> encodeOggVorbis(const synth::Sound& sound, std::uint32_t serial, float quality,
                                           std::string& error)
{
    std::vector<unsigned char> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sound.sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the sample rate or quality";
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // Clearing the top bit keeps the cast from going negative: 0x80000001 becomes stream number 1.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7fffffff));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    // The headers get pages of their own, as decoders expect.
    while (ogg_stream_flush(&os, &page) != 0)
        appendPage(out, page);

    const std::size_t chunk = 4096;
    std::size_t done = 0;
    bool eos = false;
    while (!eos) {
        // 10000 samples go in as 4096, 4096, 1808 and then 0. The zero ends the input and lets the
        // encoder mark its last packet; an empty sound gets there in the first round.
        const std::size_t n = std::min(chunk, sound.samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(sound.samples.begin() + done, sound.samples.begin() + done + n, buffer[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything is in; push out what the stream still holds.
            while (ogg_stream_flush(&os, &page) != 0)
                appendPage(out, page);
            eos = true;
        }
    }

    // vi is cleared last because the dsp state still refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

bool writeOggVorbis(const std::filesystem::path& path, const synth::Sound& sound, std::uint32_t serial,
                    float quality)
{
    std::string error;
    const std::vector<unsigned char> bytes = encodeOggVorbis(sound, serial, quality, error);
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.string().c_str(), error.c_str());
        return false;
    }
    // An error here is not fatal: a bare file name has no parent folder, and a folder that is
    // really missing makes the stream below fail.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffered bytes, so a full disk shows up in the test that follows.
    file.close();
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
