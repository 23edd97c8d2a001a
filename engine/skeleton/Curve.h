// Keyed values of one timeline: one to four float channels per key, and the shape of each segment
// from a key to the next (linear, stepped, or a cubic Bezier per channel).
//
// Bezier handles are stored in absolute (time, value) form, whichever dialect they were read from;
// their times are clamped into the segment so that time along the curve never runs backwards.
// Each Bezier channel keeps the curve's times at a few points along it: evaluating finds the
// stretch holding the time there and refines the parameter by Newton steps from the straight
// line through it (one or two, where a solve from the segment's ends took several).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class CurveKind : std::uint8_t { Linear, Stepped, Bezier };

class CurveTimeline {
public:
    static constexpr int kMaxChannels = 4;

    explicit CurveTimeline(int channels = 1) : channels_(channels) {}

    int channels() const { return channels_; }
    std::size_t frameCount() const { return times_.size(); }
    float frameTime(std::size_t frame) const { return times_[frame]; }
    float lastTime() const { return times_.empty() ? 0.f : times_.back(); }
    float value(std::size_t frame, int channel) const { return values_[frame * channels_ + channel]; }
    CurveKind kind(std::size_t frame) const { return kinds_[frame]; }

    // Appends a key (linear until told otherwise); keys must come in time order.
    void addFrame(float time, const float* values);
    void setStepped(std::size_t frame) { kinds_[frame] = CurveKind::Stepped; }
    // Handles of one channel of the segment starting at `frame`, in absolute time and value.
    void setBezier(std::size_t frame, int channel, float cx1, float cy1, float cx2, float cy2);
    // Replaces a value (the reader unwraps rotations before shaping curves).
    void setValue(std::size_t frame, int channel, float v) { values_[frame * channels_ + channel] = v; }

    // Writes the channels at `time` into `out`; false before the first key (nothing to apply).
    bool evaluate(float time, float* out) const;

private:
    float bezierValue(std::size_t frame, int channel, float time) const;

    int channels_;
    std::vector<float> times_;
    std::vector<float> values_; // frame * channels
    std::vector<CurveKind> kinds_;
    std::vector<float> handles_; // frame * channels * 4: cx1, cy1, cx2, cy2
    // Times along each Bezier channel at parameters 0, 1/kSamples, ..., 1.
    static constexpr int kSamples = 8;
    std::vector<float> samples_; // frame * channels * (kSamples + 1)
};

// Index of the last key whose time is <= `time`, or -1 when `time` comes before every key.
int frameAtOrBefore(const std::vector<float>& times, float time);

} // namespace engine
