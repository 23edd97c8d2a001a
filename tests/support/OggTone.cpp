/*
 * Synthesises a sine tone and pushes it through libvorbis and libogg into one file. Samples become
 * analysis blocks, blocks become packets, packets fill Ogg pages, and each finished page goes to
 * disk. The three header packets must enter the stream before the sound, and an empty write at the
 * end makes the encoder release its last blocks.
 */
#include "support/OggTone.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vorbis/vorbisenc.h>

// A mono sine tone of `seconds`, encoded as Ogg Vorbis.
bool writeOggTone(const std::filesystem::path& path, float seconds, float amplitude)
{
    const int rate = 22050;
    vorbis_info info;
    vorbis_info_init(&info);
    // Runs before the output is opened, so a refused setting leaves no file behind.
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.2f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    std::ofstream out(path, std::ios::binary);
    auto writePage = [&](const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces out partly filled pages, so the first audio packet starts on a page of its
    // own.
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    // Fed a second at a time, so that a long file needs no buffer of its whole length.
    const long total = static_cast<long>(seconds * rate);
    ogg_packet packet;
    // The bound is inclusive to give one extra pass with zero samples, which tells the encoder
    // that the stream ends. For 1.5 seconds, total is 33075 and the passes take 22050, 11025 and 0
    // samples.
    for (long done = 0; done <= total;) {
        const int samples = static_cast<int>(std::min<long>(rate, total - done));
        if (samples > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, samples);
            // A second holds 440 whole cycles, so wrapping the index at the rate keeps the phase
            // continuous and the sine's argument small in long files.
            for (int i = 0; i < samples; ++i)
                buffer[0][i] = amplitude * std::sin(2 * 3.14159265f * 440 * static_cast<float>((done + i) % rate) / rate);
        }
        vorbis_analysis_wrote(&dsp, samples);
        done += samples > 0 ? samples : 1;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    writePage(page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page))
        writePage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out.good();
}
