/*
 * Stores keyed channel values in flat arrays and evaluates them at a time. Evaluation finds the
 * key in force, then holds its value, blends linearly to the next key, or solves a Bezier segment
 * per channel. The arrays grow together as keys are added, so one frame index addresses them all,
 * and segment shapes are set only after the keys around them exist.
 */
#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

int frameAtOrBefore(const std::vector<float>& times, float time)
{
    // Among keys with equal times the last one wins: for times 0, 1, 1, 2 and time 1 the search
    // stops at index 3, giving 2.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

void CurveTimeline::addFrame(float time, const float* values)
{
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    kinds_.push_back(CurveKind::Linear);
    // Handle space is reserved for every key, linear ones included, so that a handle's offset
    // follows directly from frame and channel.
    handles_.resize(handles_.size() + static_cast<std::size_t>(channels_) * 4, 0.f);
}

void CurveTimeline::setBezier(std::size_t frame, int channel, float cx1, float cy1, float cx2, float cy2)
{
    if (frame + 1 >= times_.size()) return; // the last key shapes nothing
    float t0 = times_[frame], t1 = times_[frame + 1];
    // The kind belongs to the whole segment, so once one channel is shaped the others are read as
    // Bezier too and need their own handles.
    kinds_[frame] = CurveKind::Bezier;
    float* h = &handles_[(frame * channels_ + channel) * 4];
    h[0] = std::clamp(cx1, t0, t1);
    h[1] = cy1;
    h[2] = std::clamp(cx2, t0, t1);
    h[3] = cy2;
}

bool CurveTimeline::evaluate(float time, float* out) const
{
    int frame = frameAtOrBefore(times_, time);
    if (frame < 0) return false;
    auto f = static_cast<std::size_t>(frame);
    const float* v0 = &values_[f * channels_];
    // The last key has no segment after it, so its value holds for any later time.
    if (f + 1 >= times_.size() || kinds_[f] == CurveKind::Stepped) {
        std::copy(v0, v0 + channels_, out);
        return true;
    }
    const float* v1 = v0 + channels_;
    if (kinds_[f] == CurveKind::Linear) {
        // The next key is strictly later than `time`, so the divisor is above zero even when keys
        // share a time. Between key 1 with value 10 and key 3 with value 20, time 1.5 gives t =
        // 0.25 and the value 12.5.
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
    double t0 = times_[frame], t1 = times_[frame + 1];
    double v0 = values_[frame * channels_ + channel], v1 = values_[(frame + 1) * channels_ + channel];
    auto cubic = [](double p0, double p1, double p2, double p3, double s) {
        double u = 1 - s;
        return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
    };
    auto slope = [](double p0, double p1, double p2, double p3, double s) {
        double u = 1 - s;
        return 3 * u * u * (p1 - p0) + 6 * u * s * (p2 - p1) + 3 * s * s * (p3 - p2);
    };
    // The handles keep x(s) monotonic: Newton steps find the parameter whose time is `time`,
    // falling back to halving the bracket whenever a step would leave it.
    const double tolerance = (t1 - t0) * 1e-7;
    // The first guess is the parameter a straight segment would have. The root stays between lo
    // and hi, which close in as the sign of each error shows which side it lies on.
    double lo = 0, hi = 1, s = (time - t0) / (t1 - t0);
    for (int i = 0; i < 40; ++i) {
        double error = cubic(t0, h[0], h[2], t1, s) - time;
        if (std::fabs(error) <= tolerance) break;
        (error < 0 ? lo : hi) = s;
        double d = slope(t0, h[0], h[2], t1, s);
        // A flat or falling slope cannot give a usable Newton step; -1 lies outside the bracket
        // and so forces the midpoint.
        double next = d > 0 ? s - error / d : -1;
        s = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    return static_cast<float>(cubic(v0, h[1], h[3], v1, s));
}

} // namespace engine
