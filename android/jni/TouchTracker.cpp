/*
 * Keeps a slot for each finger that is down and turns the host's events into touches for the
 * dispatcher. A touch opens in began() and closes through finish(), as ended or cancelled; moves
 * and ends for an id with no open slot are ignored.
 */
#include "android/jni/TouchTracker.h"

namespace gillwick::android {

TouchTracker::Finger* TouchTracker::find(int id)
{
    for (Finger& f : fingers_) {
        if (f.down && f.touch.getId() == id) return &f;
    }
    return nullptr;
}

void TouchTracker::began(int id, engine::Vec2 at)
{
    // A second "down" for a finger that never came up: the host lost its "up"; end the old touch
    // as cancelled so its claimants let go.
    if (Finger* stale = find(id)) finish(*stale, true);
    // Takes the first free slot. With none free the finger is ignored, and so are its later moves
    // and its end.
    for (Finger& f : fingers_) {
        if (f.down) continue;
        f.down = true;
        f.touch.begin(id, at);
        dispatcher_.dispatchTouchBegan(f.touch);
        return;
    }
}

void TouchTracker::moved(int id, engine::Vec2 at)
{
    Finger* f = find(id);
    if (!f) return;
    f->touch.moveTo(at);
    dispatcher_.dispatchTouchMoved(f->touch);
}

void TouchTracker::ended(int id, engine::Vec2 at)
{
    Finger* f = find(id);
    if (!f) return;
    f->touch.moveTo(at);
    finish(*f, false);
}

void TouchTracker::cancelled(int id)
{
    if (Finger* f = find(id)) finish(*f, true);
}

void TouchTracker::cancelAll()
{
    for (Finger& f : fingers_) {
        if (f.down) finish(f, true);
    }
}

void TouchTracker::finish(Finger& finger, bool cancel)
{
    // The slot is freed before the dispatch, so a handler that calls back into cancelAll() does
    // not finish this touch twice.
    finger.down = false;
    if (cancel) {
        dispatcher_.dispatchTouchCancelled(finger.touch);
    } else {
        dispatcher_.dispatchTouchEnded(finger.touch);
    }
}

int TouchTracker::fingersDown() const
{
    int n = 0;
    for (const Finger& f : fingers_)
        n += f.down ? 1 : 0;
    return n;
}

} // namespace gillwick::android
