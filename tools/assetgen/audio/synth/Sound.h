// A mono sample buffer and the small mixing helpers every recipe shares. Samples are floats in
// roughly [-1, 1]; a sound is finished (normalised, edges faded) before it is encoded.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::synth {

using Buffer = std::vector<float>;

struct Sound {
    int sampleRate = 22050;
    Buffer samples;
};

inline std::size_t samplesFor(double seconds, int rate)
{
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * rate + 0.5);
}

// Adds `src` × gain into `dst` from `offset` on, growing `dst` when needed.
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset = 0, float gain = 1.0f);

// Scales so that the largest magnitude is `peak` (a silent buffer stays silent).
void normalize(Buffer& b, float peak);

// Short linear ramps at both ends, so a one-shot starts and stops without a click.
void fadeEdges(Buffer& b, int rate, double inSeconds = 0.002, double outSeconds = 0.015);

// Folds everything past `loopLength` back onto the start (note tails ring into the next
// round of the loop), then truncates: the result repeats seamlessly.
void foldLoop(Buffer& b, std::size_t loopLength);

// For continuous beds (noise, drones) rendered `overlap` samples past the loop end: the start
// is cross-faded with what followed the loop end, so the last sample runs into the first.
// Equal-power suits noise; a linear fade suits beds that are mostly periodic (it keeps their
// level flat where the two halves agree).
void crossfadeLoop(Buffer& b, std::size_t loopLength, std::size_t overlap, bool equalPower = true);

// Soft saturation that keeps small signals linear.
float softClip(float x);

} // namespace assetgen::synth
