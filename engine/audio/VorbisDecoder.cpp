#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kMaxSampleRate = 192000;

// The file in memory, read through vorbisfile's callbacks.
struct Source {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at = 0;
};

std::size_t readSource(void* into, std::size_t size, std::size_t count, void* source)
{
    auto& s = *static_cast<Source*>(source);
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (s.size - s.at) / size);
    std::memcpy(into, s.bytes + s.at, n * size);
    s.at += n * size;
    return n;
}

bool refuse(std::string* why, const char* reason)
{
    if (why) *why = reason;
    return false;
}

// The open file, closed however the decode ends.
struct OpenFile {
    OggVorbis_File file{};
    bool open = false;
    ~OpenFile()
    {
        if (open) ov_clear(&file);
    }
};

} // namespace

bool isOgg(const std::uint8_t* bytes, std::size_t size)
{
    return bytes && size >= 4 && std::memcmp(bytes, "OggS", 4) == 0;
}

bool decodeVorbis(const std::uint8_t* bytes, std::size_t size, DecodedSound& out, std::size_t maxBytes,
                  std::string* why)
{
    if (!isOgg(bytes, size)) return refuse(why, "not an Ogg file");
    Source source{bytes, size};
    // Read as a stream, front to back: opened as seekable, libvorbisfile bisects the file for its
    // links, a path that leaks its headers on hostile files (and one that reads the whole file
    // before a sample comes out).
    const ov_callbacks callbacks{readSource, nullptr, nullptr, nullptr};
    OpenFile vf;
    if (ov_open_callbacks(&source, &vf.file, nullptr, 0, callbacks) != 0)
        return refuse(why, "not an Ogg Vorbis stream, or its headers are damaged");
    vf.open = true;
    const vorbis_info* info = ov_info(&vf.file, -1);
    if (!info || info->channels < 1 || info->channels > 2) return refuse(why, "not one or two channels");
    if (info->rate <= 0 || info->rate > kMaxSampleRate) return refuse(why, "a sample rate out of range");
    const int channels = info->channels;
    const long rate = info->rate;

    std::vector<std::int16_t> samples;
    constexpr std::size_t kBlock = 4096; // bytes asked of one read; the bound may be passed by one
    for (;;) {
        const std::size_t at = samples.size();
        samples.resize(at + kBlock / 2);
        int section = 0;
        const long got = ov_read(&vf.file, reinterpret_cast<char*>(samples.data() + at), static_cast<int>(kBlock),
                                 0, 2, 1, &section);
        samples.resize(got > 0 ? at + static_cast<std::size_t>(got) / 2 : at);
        if (got == 0) break;
        if (got == OV_HOLE) continue; // a gap in the data: vorbisfile goes on after it
        if (got < 0) return refuse(why, "its audio data is damaged");
        if (samples.size() * 2 > maxBytes) return refuse(why, "it decodes past the bytes a sound may take");
        // A chained file may change its layout from one link to the next; one sound has one.
        const vorbis_info* now = ov_info(&vf.file, section);
        if (!now || now->channels != channels || now->rate != rate)
            return refuse(why, "its links differ in channels or sample rate");
    }
    if (samples.empty()) return refuse(why, "no samples");
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    samples.shrink_to_fit();
    out.samples = std::move(samples);
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    return true;
}

} // namespace engine
