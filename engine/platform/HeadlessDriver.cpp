/*
 * Plays scripted input against the director in fixed steps of simulated time. The schedule
 * functions put entries into script_, a heap with the earliest on top; frame() delivers those that
 * are due, moves the time on and then runs the director's main loop once. Taps and drags share one
 * touch_, which gets a new id at each begin. Nothing here waits for real time, so a run goes as
 * fast as the frames compute.
 */
#include "engine/platform/HeadlessDriver.h"

#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/platform/Clock.h"

#include <algorithm>

namespace engine {

void HeadlessDriver::add(double at, Scripted::Kind kind, Vec2 point, KeyCode key, std::function<void()> call)
{
    Scripted event;
    event.at = at;
    event.kind = kind;
    event.point = point;
    event.key = key;
    event.call = std::move(call);
    event.order = nextOrder_++;
    insert(std::move(event));
}

// The standard heap keeps its greatest element in front, so comparing by "later" puts the earliest
// there. Equal times go by order of scripting, and entries of one drag by the order they were
// inserted.
bool HeadlessDriver::later(const Scripted& a, const Scripted& b)
{
    if (a.at != b.at) return a.at > b.at;
    if (a.order != b.order) return a.order > b.order;
    return a.sequence > b.sequence;
}

// The sequence number is unique, so no two entries compare equal and a replay delivers them in the
// same order.
void HeadlessDriver::insert(Scripted event)
{
    event.sequence = nextSequence_++;
    script_.push_back(std::move(event));
    std::push_heap(script_.begin(), script_.end(), later);
}

// Both entries have the same time; the begin comes first because add() gives it the lower order.
void HeadlessDriver::scheduleTap(double seconds, Vec2 designPoint)
{
    add(seconds, Scripted::Kind::Begin, designPoint);
    add(seconds, Scripted::Kind::End, designPoint);
}

void HeadlessDriver::scheduleDrag(double fromSeconds, Vec2 fromPoint, double toSeconds, Vec2 toPoint)
{
    // Every entry of one drag shares its order: its moves land where they would had all of them
    // been scripted now, among input scripted before and after it.
    const std::uint64_t order = nextOrder_++;
    const Drag drag{fromSeconds, toSeconds, fromPoint, toPoint};
    Scripted begin;
    begin.at = fromSeconds;
    begin.order = order;
    begin.kind = Scripted::Kind::Begin;
    begin.point = fromPoint;
    begin.dragTo = toPoint;
    // Kept from going negative, because frame() tells a drag's begin from a tap's by this being at
    // least 0.
    begin.dragSeconds = std::max(0.0, toSeconds - fromSeconds);
    insert(std::move(begin));
    addDragMove(drag, 1, order);
    // The finger gets to its end before it lifts, as a real one does.
    for (Scripted::Kind kind : {Scripted::Kind::Move, Scripted::Kind::End}) {
        Scripted last;
        last.at = toSeconds;
        last.order = order;
        last.kind = kind;
        last.point = toPoint;
        insert(std::move(last));
    }
}

// Queues a single move; frame() asks for the next one when it delivers this one, so a long drag
// does not fill the script. For a drag of exactly four frames from x 0 to 100, steps 1 to 3 give
// 25, 50 and 75, and step 4 reaches the end and adds nothing. That return also keeps the division
// below from ever being by zero.
void HeadlessDriver::addDragMove(const Drag& drag, std::int64_t step, std::uint64_t order)
{
    const double t = drag.fromSeconds + static_cast<double>(step) * kFrameSeconds;
    if (t >= drag.toSeconds) return;
    const double f = (t - drag.fromSeconds) / (drag.toSeconds - drag.fromSeconds);
    Scripted move;
    move.at = t;
    move.order = order;
    move.kind = Scripted::Kind::Move;
    move.point = drag.from + (drag.to - drag.from) * static_cast<float>(f);
    move.dragStep = step;
    move.drag = drag;
    insert(std::move(move));
}

void HeadlessDriver::scheduleKey(double seconds, KeyCode key)
{
    add(seconds, Scripted::Kind::Key, {}, key);
}

void HeadlessDriver::scheduleCall(double seconds, std::function<void()> call)
{
    add(seconds, Scripted::Kind::Call, {}, KeyCode::None, std::move(call));
}

void HeadlessDriver::frame()
{
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    if (beforeFrame_) beforeFrame_();
    // Input due by the end of this frame is delivered before it updates.
    double frameEnd = now_ + kFrameSeconds;
    while (!script_.empty() && script_.front().at < frameEnd - 1e-9) {
        // Taken out of the script: a scripted call may script more and grow the vector.
        std::pop_heap(script_.begin(), script_.end(), later);
        Scripted e = std::move(script_.back());
        script_.pop_back();
        switch (e.kind) {
        case Scripted::Kind::Begin:
            if (Trace::isOn() && e.dragSeconds >= 0) {
                Trace::emit("drag", {{"frame", static_cast<long long>(frames_)},
                                     {"at", e.at},
                                     {"x", e.point.x},
                                     {"y", e.point.y},
                                     {"toX", e.dragTo.x},
                                     {"toY", e.dragTo.y},
                                     {"seconds", e.dragSeconds}});
            } else if (Trace::isOn()) {
                Trace::emit("tap",
                            {{"frame", static_cast<long long>(frames_)}, {"x", e.point.x}, {"y", e.point.y}});
            }
            touch_.begin(++touchId_, e.point);
            dispatcher.dispatchTouchBegan(touch_);
            break;
        case Scripted::Kind::Move:
            // The next step is queued before listeners hear this one. If it is already due, as in
            // a drag scripted to start in the past, this same loop delivers it.
            if (e.dragStep > 0) addDragMove(e.drag, e.dragStep + 1, e.order);
            touch_.moveTo(e.point);
            dispatcher.dispatchTouchMoved(touch_);
            break;
        case Scripted::Kind::End:
            touch_.moveTo(e.point);
            dispatcher.dispatchTouchEnded(touch_);
            break;
        case Scripted::Kind::Key:
            if (Trace::isOn() && e.key == KeyCode::Back)
                Trace::emit("back", {{"frame", static_cast<long long>(frames_)}});
            // A scripted key is pressed and released within one frame.
            dispatcher.dispatchKey(e.key, true);
            dispatcher.dispatchKey(e.key, false);
            break;
        case Scripted::Kind::Call:
            if (e.call) e.call();
            break;
        }
    }
    ++frames_;
    now_ = static_cast<double>(frames_) * kFrameSeconds; // no drift from summing

    // Moved before the main loop, so code that reads the clock during the update sees the end of
    // this frame, the same time as now_.
    if (clock_) clock_->advance(kFrameSeconds);
    Director::getInstance()->mainLoop(static_cast<float>(kFrameSeconds));
}

void HeadlessDriver::runUntil(double seconds)
{
    // Runs only whole frames that fit: asked for two and a half frames from the start, it runs
    // two. The margin keeps rounding from losing a last frame that ends exactly at `seconds`.
    while (now_ + kFrameSeconds <= seconds + 1e-9)
        frame();
}

void HeadlessDriver::runFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        frame();
}

} // namespace engine
