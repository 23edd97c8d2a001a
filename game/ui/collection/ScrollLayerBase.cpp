/*
 * Turns one finger's touches into the x position of a strip and works out the centred item from
 * that position. A drag sets the position directly, while a release may start one of two reusable
 * moves; both routes end in selectionUpdater, which picks the item, shows its neighbours and tells
 * the listener. Item 0 rests at rightBound and later items at ever smaller x, down to the far end
 * at -leftBound. init has to succeed before anything else is called, because the strip and its
 * moves are used without null checks.
 */
#include "game/ui/collection/ScrollLayerBase.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

namespace {

engine::EventDispatcher& events()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

bool ScrollLayerBase::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    touchId = -1;
    selectedIndex = -1;

    auto strip = engine::Layer::create();
    if (!strip) return false;
    addChild(strip, kContentZ);
    content = strip.get();

    // The empty target is only a placeholder: runStripMove sets the real one before each run.
    snapMove = ScrollMoveTo::create(kMoveSeconds, {});
    easedMove = ScrollMoveTo::create(kMoveSeconds, {});
    // The strip runs the ease wrapper, not the inner move. Targets are therefore set on easedMove,
    // while running, stopping and asking whether it runs go through easedMoveEase.
    easedMoveEase = engine::EaseOut::create(easedMove, kMoveEaseRate);
    if (!snapMove || !easedMove || !easedMoveEase) return false;
    // The last step's update is the final one: it sees the strip where the move leaves it.
    snapMove->setStepCallback([this] { selectionUpdater(); });
    easedMove->setStepCallback([this] { selectionUpdater(); });
    return true;
}

void ScrollLayerBase::setEnableLayer(bool enable)
{
    setVisible(enable);
    // A touch claimed before a disable never reports its end here: forget it, or no later touch
    // could be claimed.
    touchId = -1;
    dragged = false;
    if (!enable) {
        events().removeEventListenersForTarget(this);
        return;
    }
    // Enabling twice keeps the registered listener; a second one would handle the same touches
    // again.
    if (isListening()) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    events().addEventListenerWithSceneGraphPriority(touchListener, this);
}

bool ScrollLayerBase::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // A second finger is claimed too, so that nothing below the screen hears it, but it moves
    // nothing: only the tracked finger drives the strip.
    if (touchId != -1 && touch->getId() != touchId) return true;
    touchId = touch->getId();
    // A finger put down on a moving strip catches it where it is.
    stopStripMoves();
    touchStart = touch->getLocation();
    // With three equal points both step lengths are zero, so a plain tap has no direction and
    // cannot fling.
    stepHistory.fill(touchStart);
    dragged = false;
    return true;
}

void ScrollLayerBase::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (touch->getId() != touchId) return;
    const engine::Vec2 location = touch->getLocation();
    float dx = location.x - touchStart.x;
    // Small motions add up: touchStart stays until they reach the threshold.
    if (std::fabs(dx) < kDragThreshold) return;
    dragged = true;
    const float x = content->getPositionX();
    // The test uses the position before this step. With rightBound 100 and the strip at 120, a
    // finger step of 50 moves it by 10.
    if (x > rightBound || x <= -leftBound) dx *= kResistance;
    content->setPositionX(x + dx);
    selectionUpdater();
    // The threshold starts afresh from here, so the history holds steps of at least 10 and not
    // every small touch report.
    touchStart = location;
    stepHistory[0] = stepHistory[1];
    stepHistory[1] = stepHistory[2];
    stepHistory[2] = location;
}

void ScrollLayerBase::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (touch->getId() != touchId) return;
    const float x = content->getPositionX();
    const float y = content->getPositionY();
    // An overshot end takes precedence over a fling: the strip returns to the bound with the plain
    // move, however fast the finger left.
    if (x > rightBound) {
        runStripMove({rightBound, y}, false);
    } else if (x <= -leftBound) {
        runStripMove({-leftBound, y}, false);
    } else if (dragged) {
        // The distance comes from the change between the last two steps, the direction from the
        // last one. For x values 300, 290, 250 the steps are -10 and -40, a change of 30; with a
        // fling factor of 1000 that gives 100 * 0.9, so the strip heads 90 to the left.
        const float last = stepHistory[2].x - stepHistory[1].x;
        const float previous = stepHistory[1].x - stepHistory[0].x;
        if (std::fabs(last) > kFlingStep) {
            const float sign = last > 0 ? 1.f : -1.f;
            float target =
                x + sign * (flingFactor * kFlingScale) * (std::fabs(previous - last) * kFlingChangeScale);
            if (target > 0) {
                target = rightBound;
            } else if (target <= -leftBound) {
                target = -leftBound;
            }
            runStripMove({target, y}, true);
        }
    }
    // Runs before dragged is cleared, so a listener asking isDragged() can still tell the end of a
    // drag from a tap.
    selectionUpdater();
    dragged = false;
    touchId = -1;
}

void ScrollLayerBase::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    if (touch->getId() != touchId) return;
    touchId = -1;
    dragged = false;
}

void ScrollLayerBase::selectionUpdater()
{
    // Written as a negated comparison so that a NaN spacing is refused as well. The listener is
    // still called, and finds index -1.
    if (itemCount <= 0 || !(itemSpacing > 0)) {
        selectedIndex = -1;
    } else {
        // Half a spacing is added so that the nearest item wins. With rightBound 500 and spacing
        // 200, item 1 rests at 300; at x 350 the result is 1.25, hence item 1, which takes over
        // from item 0 at x 400.
        const float raw = (rightBound - (content->getPositionX() - itemSpacing * 0.5f)) / itemSpacing;
        const float last = static_cast<float>(itemCount - 1);
        // Clamped before the conversion: a strip far out (or a NaN) must not overflow an int.
        selectedIndex = raw >= 0 ? static_cast<int>(std::min(raw, last)) : 0;

        // A finger going left brings later items in, so the window widens on that side: around
        // item 10 it shows 7 to 16, and 4 to 13 for a finger going right. The history outlives the
        // release, so a fling keeps the wide side ahead.
        const float direction = stepHistory[2].x - stepHistory[1].x;
        int first = selectedIndex - kWindowNear;
        int lastShown = selectedIndex + kWindowNear;
        if (direction < 0) {
            lastShown = selectedIndex + kWindowAhead;
        } else if (direction > 0) {
            first = selectedIndex - kWindowAhead;
        }
        for (engine::Node* child : content->getChildren()) {
            const int tag = child->getTag();
            child->setVisible(tag >= first && tag <= lastShown);
        }
    }
    if (selectionListener) selectionListener(false);
}

float ScrollLayerBase::stripXForItem(int item) const
{
    return rightBound - static_cast<float>(item) * itemSpacing;
}

void ScrollLayerBase::directMoveScrollToIndex(int index)
{
    runStripMove({stripXForItem(index + 1), content->getPositionY()}, true);
    selectionUpdater();
}

void ScrollLayerBase::moveScrollByItems(int items)
{
    if (itemCount <= 0 || !(itemSpacing > 0)) return;
    // While a move runs, step on from where it is heading: quick presses each count.
    int from = std::max(selectedIndex, 0);
    // An action has a target only while it runs, which tells the move under way from an idle one.
    const ScrollMoveTo* running = easedMoveEase->getTarget() ? easedMove.get()
                                  : snapMove->getTarget()    ? snapMove.get()
                                                             : nullptr;
    if (running) {
        // This is stripXForItem turned round. A fling may be heading between two items, so the
        // result is rounded: 3.6 counts as item 4.
        const float heading = (rightBound - running->getTargetPosition().x) / itemSpacing;
        if (std::isfinite(heading))
            from = static_cast<int>(std::lround(std::clamp(heading, 0.f, static_cast<float>(itemCount - 1))));
    }
    const int to = std::clamp(from + items, 0, itemCount - 1);
    // directMoveScrollToIndex adds one to its argument, so one is taken off here: to centre item 6
    // it is given 5.
    directMoveScrollToIndex(to - 1);
}

bool ScrollLayerBase::isMoving() const
{
    return snapMove->getTarget() != nullptr || easedMoveEase->getTarget() != nullptr;
}

void ScrollLayerBase::runStripMove(engine::Vec2 target, bool eased)
{
    // Both moves are stopped first, whichever comes next: two at once would add up on the strip,
    // and a running move would not pick up its new target.
    stopStripMoves();
    if (eased) {
        easedMove->setTargetPosition(target);
        content->runAction(easedMoveEase);
    } else {
        snapMove->setTargetPosition(target);
        content->runAction(snapMove);
    }
}

void ScrollLayerBase::stopStripMoves()
{
    // These two are the only actions the strip ever runs.
    content->stopAction(snapMove);
    content->stopAction(easedMoveEase);
}

} // namespace gillwick
