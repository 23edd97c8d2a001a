/*
 * Keeps one Touch for each finger that is down and tells the dispatcher of its changes. down()
 * stores the touch, moved() updates it in place, and up() and cancelled() both go through
 * finish(), which removes it.
 */
#include "engine/platform/FingerTouches.h"

#include "engine/core/EventDispatcher.h"

namespace engine {

void FingerTouches::down(long long finger, Vec2 at)
{
    // The lost touch is cancelled where it was last seen, not at the new point.
    if (fingers_.count(finger)) finish(finger, fingers_[finger].getLocation(), true);
    Touch& touch = fingers_[finger];
    touch.begin(newTouchId(), at);
    dispatcher_.dispatchTouchBegan(touch);
}

void FingerTouches::moved(long long finger, Vec2 at)
{
    auto it = fingers_.find(finger);
    // Moves of a finger that is not down are dropped.
    if (it == fingers_.end()) return;
    it->second.moveTo(at);
    dispatcher_.dispatchTouchMoved(it->second);
}

void FingerTouches::up(long long finger, Vec2 at)
{
    finish(finger, at, false);
}

void FingerTouches::cancelled(long long finger, Vec2 at)
{
    finish(finger, at, true);
}

void FingerTouches::finish(long long finger, Vec2 at, bool cancel)
{
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Out of the table before anyone hears: a listener may start a touch of its own meanwhile.
    Touch touch = it->second;
    fingers_.erase(it);
    touch.moveTo(at);
    if (cancel) {
        dispatcher_.dispatchTouchCancelled(touch);
    } else {
        dispatcher_.dispatchTouchEnded(touch);
    }
}

} // namespace engine
