// Runs the director at a fixed frame with scripted input, for tests, bots and measurements.
// Simulated time also moves the installed ManualClock, so a run is reproducible frame by frame.
//
// While the trace is on, every tap, drag and back-key press it delivers is a trace event ("tap" with
// the frame number and the design point, "drag" with the frame number, the exact time it began,
// its two points and its duration, "back" with the frame number): replaying them plays the same
// game again.
//
// It drives one finger: a touch scripted while another is down takes the finger over. A drag keeps
// one move at a time in the script, each scripting the next as it is delivered, so a drag of any
// length (its duration comes from the command line or a trace) costs the same few entries. The
// script is a heap by time, so input given in any order (a shuffled list of taps) is scripted in
// n log n.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Touch.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ManualClock;

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit HeadlessDriver(ManualClock* clock = nullptr) : clock_(clock) {}

    // A touch that begins and ends at `seconds`, at a design point.
    void scheduleTap(double seconds, Vec2 designPoint);
    // A touch that begins at `from`, moves linearly once a frame, reaches `to` and lifts there
    // (seconds, design points).
    void scheduleDrag(double fromSeconds, Vec2 fromPoint, double toSeconds, Vec2 toPoint);
    // The key is pressed and released at `seconds`.
    void scheduleKey(double seconds, KeyCode key);
    // Any call at `seconds` (before that frame's input and update).
    void scheduleCall(double seconds, std::function<void()> call);
    // Called at the start of every frame, before its input is delivered: input scheduled from here
    // for now() arrives in this frame.
    void setBeforeFrame(std::function<void()> call) { beforeFrame_ = std::move(call); }
    // The time of the start of frame `frame` (0 for the first).
    static double frameStart(std::uint64_t frame) { return static_cast<double>(frame) * kFrameSeconds; }

    // Runs whole frames until `seconds` of simulated time have passed in total.
    void runUntil(double seconds);
    void runFrames(int frames);

    double now() const { return now_; }
    std::uint64_t frames() const { return frames_; }
    // Entries of the script not delivered yet.
    std::size_t pending() const { return script_.size(); }

private:
    struct Drag {
        double fromSeconds = 0, toSeconds = 0;
        Vec2 from, to;
    };
    struct Scripted {
        enum class Kind { Begin, Move, End, Key, Call };
        double at = 0;
        // Ties in time go by this, the order the schedule calls came in; then by `sequence`, the
        // order of insertion (the entries of one drag share their order).
        std::uint64_t order = 0;
        std::uint64_t sequence = 0;
        Kind kind = Kind::Call;
        Vec2 point;
        KeyCode key = KeyCode::None;
        std::function<void()> call;
        // The Begin of a drag: where and how long it goes (a tap has a negative duration).
        Vec2 dragTo;
        double dragSeconds = -1;
        // A move of a drag on its way (the k-th frame of it), which scripts the next when delivered;
        // 0 for any other event.
        std::int64_t dragStep = 0;
        Drag drag;
    };
    void add(double at, Scripted::Kind kind, Vec2 point = {}, KeyCode key = KeyCode::None,
             std::function<void()> call = nullptr);
    void insert(Scripted event);
    // Whether `a` comes after `b`: the heap's order, the earliest on top.
    static bool later(const Scripted& a, const Scripted& b);
    // Scripts the drag's move of frame `step` when it falls before the drag's end.
    void addDragMove(const Drag& drag, std::int64_t step, std::uint64_t order);
    void frame();

    ManualClock* clock_;
    std::function<void()> beforeFrame_;
    std::vector<Scripted> script_; // a heap by later(): the next to deliver on top
    std::uint64_t nextOrder_ = 0;
    std::uint64_t nextSequence_ = 0;
    Touch touch_;
    int touchId_ = 0;
    double now_ = 0;
    std::uint64_t frames_ = 0;
};

} // namespace engine
