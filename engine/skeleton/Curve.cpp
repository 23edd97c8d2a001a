/*
 * Stores a timeline's keys in flat arrays and turns a time into channel values. addFrame grows all
 * the arrays together, so setBezier can shape a segment only once the key that ends it has been
 * added. evaluate finds the key at or before the time, then holds it, interpolates linearly or
 * hands each channel to bezierValue, which solves the curve's time for its parameter, starting
 * from the samples setBezier stored.
 */
#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

int frameAtOrBefore(const std::vector<float>& times, float time)
{
    // The first key later than `time` is one past the answer: times 0, 1, 1, 2 and time 1 give 3 -
    // 1 = 2, the later of two equal keys.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

void CurveTimeline::addFrame(float time, const float* values)
{
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    kinds_.push_back(CurveKind::Linear);
    handles_.resize(handles_.size() + static_cast<std::size_t>(channels_) * 4, 0.f);
    samples_.resize(samples_.size() + static_cast<std::size_t>(channels_) * (kSamples + 1), 0.f);
}

void CurveTimeline::setBezier(std::size_t frame, int channel, float cx1, float cy1, float cx2, float cy2)
{
    if (frame + 1 >= times_.size()) return; // the last key shapes nothing
    float t0 = times_[frame], t1 = times_[frame + 1];
    // The kind covers the whole key, so evaluate treats every channel as Bezier; each one needs
    // its own call here.
    kinds_[frame] = CurveKind::Bezier;
    float* h = &handles_[(frame * channels_ + channel) * 4];
    h[0] = std::clamp(cx1, t0, t1);
    h[1] = cy1;
    h[2] = std::clamp(cx2, t0, t1);
    h[3] = cy2;
    float* times = &samples_[(frame * channels_ + channel) * (kSamples + 1)];
    for (int i = 0; i <= kSamples; ++i) {
        const double s = static_cast<double>(i) / kSamples, u = 1 - s;
        times[i] = static_cast<float>(u * u * u * t0 + 3 * u * u * s * h[0] + 3 * u * s * s * h[2] + s * s * s * t1);
    }
}

bool CurveTimeline::evaluate(float time, float* out) const
{
    int frame = frameAtOrBefore(times_, time);
    if (frame < 0) return false;
    auto f = static_cast<std::size_t>(frame);
    const float* v0 = &values_[f * channels_];
    if (f + 1 >= times_.size() || kinds_[f] == CurveKind::Stepped) {
        std::copy(v0, v0 + channels_, out);
        return true;
    }
    const float* v1 = v0 + channels_;
    if (kinds_[f] == CurveKind::Linear) {
        // The next key is strictly later than `time`, so the divisor is above zero. Values 10 at 1
        // s and 20 at 3 s give t = 0.25 and 12.5 at 1.5 s.
        float t = (time - times_[f]) / (times_[f + 1] - times_[f]);
        for (int c = 0; c < channels_; ++c)
            out[c] = v0[c] + (v1[c] - v0[c]) * t;
        return true;
    }
    for (int c = 0; c < channels_; ++c)
        out[c] = bezierValue(f, c, time);
    return true;
}

float CurveTimeline::bezierValue(std::size_t frame, int channel, float time) const
{
    const float* h = &handles_[(frame * channels_ + channel) * 4];
    const double t0 = times_[frame], t1 = times_[frame + 1];
    const double v0 = values_[frame * channels_ + channel], v1 = values_[(frame + 1) * channels_ + channel];
    const float* times = &samples_[(frame * channels_ + channel) * (kSamples + 1)];
    // The handles keep the time monotonic in the parameter: the samples give the stretch that
    // holds `time`, and the straight line through it a start a step or two from the answer.
    int i = 0;
    while (i < kSamples - 1 && times[i + 1] <= time)
        ++i;
    double lo = static_cast<double>(i) / kSamples, hi = static_cast<double>(i + 1) / kSamples;
    const double span = static_cast<double>(times[i + 1]) - times[i];
    double s = span > 0 ? lo + (hi - lo) * std::clamp((time - times[i]) / span, 0.0, 1.0) : lo;
    // Power form of the time along the curve: a s^3 + b s^2 + c s + t0.
    const double c = 3 * (h[0] - t0), b = 3 * (static_cast<double>(h[2]) - h[0]) - c, a = t1 - t0 - c - b;
    // Newton steps, halving the stretch whenever a step would leave it (near a flat end).
    const double tolerance = (t1 - t0) * 1e-7;
    for (int step = 0; step < 40; ++step) {
        // A negative error means the curve's time at s is still too early, so s becomes the lower
        // bound; otherwise it becomes the upper one.
        const double error = ((a * s + b) * s + c) * s + t0 - time;
        if (std::fabs(error) <= tolerance) break;
        (error < 0 ? lo : hi) = s;
        const double slope = (3 * a * s + 2 * b) * s + c;
        // Without a rising slope, -1 lies outside the bounds and forces the halving below.
        const double next = slope > 0 ? s - error / slope : -1;
        s = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    const double u = 1 - s;
    return static_cast<float>(u * u * u * v0 + 3 * u * u * s * h[1] + 3 * u * s * s * h[3] + s * s * s * v1);
}

} // namespace engine
