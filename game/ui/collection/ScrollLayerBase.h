// A full-screen layer holding a horizontal strip of equally spaced items that one finger drags and
// flings. It keeps track of the item at the centre, shows only the items near it, and calls the
// selection callback whenever the centred item may have changed (after every move of the strip).
//
// A subclass fills the strip (items are children of getContent(), tagged with their item index)
// and sets the geometry: item count, spacing, x offset and y, the two bounds and the fling factor.
// Touches reach the layer only while setEnableLayer(true) is in force; while it listens it swallows
// every touch it is given, one finger at a time.
#pragma once

#include "game/ui/collection/ScrollMoveTo.h"

#include "engine/action/ActionEase.h"
#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>

namespace gillwick {

class ScrollLayerBase : public engine::Layer {
public:
    static constexpr int kContentZ = 3;
    // A finger must move this far (summed) before the strip follows it.
    static constexpr float kDragThreshold = 10;
    // Past either end the strip follows the finger at this fraction of its speed.
    static constexpr float kResistance = 0.2f;
    // The last step of a drag must be longer than this for the release to fling.
    static constexpr float kFlingStep = 20;
    static constexpr float kFlingScale = 0.1f;
    static constexpr float kFlingChangeScale = 0.03f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kMoveEaseRate = 2.5f;
    // Items shown around the centre: more on the side the strip is heading to.
    static constexpr int kWindowNear = 3;
    static constexpr int kWindowAhead = 6;

    using SelectionCallback = std::function<void(bool initial)>;

    bool init() override;

    // Shows the layer and listens to touches, or hides it and drops every listener it holds (the
    // subclass's keyboard listener included). Either way a touch being tracked is forgotten.
    void setEnableLayer(bool enable);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Recomputes the selected index from the strip's position, shows the items in the window
    // around it and hides the others, then calls the selection callback with false.
    void selectionUpdater();
    // Animates the strip so that item index + 1 comes to the centre (callers pass a skin index; the
    // strip's item index is the skin index plus one), -1 bringing back the first item.
    void directMoveScrollToIndex(int index);
    // Animates the strip by `items` items from the one selected now, staying within the strip.
    void moveScrollByItems(int items);

    engine::Layer* getContent() const { return content; }
    int getSelectedIndex() const { return selectedIndex; }
    int getItemCount() const { return itemCount; }
    float getItemSpacing() const { return itemSpacing; }
    float getRightBound() const { return rightBound; }
    float getLeftBound() const { return leftBound; }
    bool isDragged() const { return dragged; }
    int getTrackedTouchId() const { return touchId; }
    bool isListening() const { return touchListener && touchListener->isRegistered(); }
    // The strip x at which item `item` sits at the centre.
    float stripXForItem(int item) const;
    // Whether the strip is being animated (a snap, a fling or a move to an item).
    bool isMoving() const;

    void setSelectionCallback(SelectionCallback callback) { selectionListener = std::move(callback); }

protected:
    ScrollLayerBase() = default;
    // The strip's animations: the snap back to an end, and the eased move of flings and jumps to an
    // item. Made once and reused, so no drag or fling allocates.
    void runStripMove(engine::Vec2 target, bool eased);
    void stopStripMoves();

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;
    engine::Layer* content = nullptr; // the strip, a child of this layer
    int itemCount = 0;
    float itemSpacing = 0;
    float itemXOffset = 0;
    float itemY = 0;
    float rightBound = 0;
    float leftBound = 0;
    float flingFactor = 0;
    engine::Vec2 touchStart;
    std::array<engine::Vec2, 3> stepHistory{}; // oldest first
    bool dragged = false;
    int touchId = -1;
    int selectedIndex = -1;
    SelectionCallback selectionListener;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::RefPtr<ScrollMoveTo> snapMove;
    engine::RefPtr<ScrollMoveTo> easedMove;
    engine::RefPtr<engine::EaseOut> easedMoveEase;
};

} // namespace gillwick
