/*
 * Mixes, levels and loops sample buffers in place. Parts are first summed into a buffer, which is
 * then either faded at its edges as a one-shot or closed into a loop. Both loop helpers cut the
 * buffer to the loop length after using what lies beyond it, so they must run while the tail is
 * still there.
 */
#include "tools/assetgen/audio/synth/Sound.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain)
{
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void normalize(Buffer& b, float peak)
{
    float m = 0.0f;
    for (float s : b)
        m = std::max(m, std::fabs(s));
    // Near silence is left alone, as dividing by it would blow up noise or yield infinities.
    if (m <= 1e-9f) return;
    const float k = peak / m;
    for (float& s : b)
        s *= k;
}

void fadeEdges(Buffer& b, int rate, double inSeconds, double outSeconds)
{
    const std::size_t nIn = std::min(b.size(), samplesFor(inSeconds, rate));
    const std::size_t nOut = std::min(b.size(), samplesFor(outSeconds, rate));
    for (std::size_t i = 0; i < nIn; ++i)
        b[i] *= static_cast<float>(i) / nIn;
    for (std::size_t i = 0; i < nOut; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / nOut;
}

void foldLoop(Buffer& b, std::size_t loopLength)
{
    if (loopLength == 0) return;
    // The modulo wraps tails longer than a whole loop: with a length of 100, sample 250 lands on
    // 50.
    for (std::size_t i = loopLength; i < b.size(); ++i)
        b[i % loopLength] += b[i];
    b.resize(loopLength, 0.0f);
}

void crossfadeLoop(Buffer& b, std::size_t loopLength, std::size_t overlap, bool equalPower)
{
    // Without enough material past the loop end, the fade shrinks to what exists.
    overlap = std::min(overlap, b.size() > loopLength ? b.size() - loopLength : 0);
    overlap = std::min(overlap, loopLength);
    for (std::size_t i = 0; i < overlap; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / overlap;
        const double in = equalPower ? std::sin(x * M_PI / 2) : x;
        const double out = equalPower ? std::cos(x * M_PI / 2) : 1.0 - x;
        b[i] = static_cast<float>(b[i] * in + b[loopLength + i] * out);
    }
    b.resize(loopLength, 0.0f);
}

float softClip(float x)
{
    return std::tanh(x);
}

} // namespace assetgen::synth
