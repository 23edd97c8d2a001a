// Delivers touches, keys and custom events to listeners. Listeners may be added or removed, and
// nodes removed, from inside a callback: removal takes effect at once, additions from the next
// event on. A listener, and the node it is bound to, are held while its callback runs.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/EventListener.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class EventDispatcher {
public:
    // Hears while `node` runs; the topmost node first.
    void addEventListenerWithSceneGraphPriority(Borrowed<EventListener> listener, Node* node);
    // Priority 0 is reserved for the scene graph.
    void addEventListenerWithFixedPriority(Borrowed<EventListener> listener, int priority);
    void removeEventListener(Borrowed<EventListener> listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    // The director feeds these from the platform.
    void dispatchTouchBegan(Touch& touch);
    void dispatchTouchMoved(Touch& touch);
    void dispatchTouchEnded(Touch& touch);
    void dispatchTouchCancelled(Touch& touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A screen laid over the others: while `node` runs and shows (it and every node above it
    // visible), of the listeners bound to nodes only its own and those of the nodes inside it take
    // a new touch or hear a key, and no listener of a positive priority (they hear after the scene
    // graph, beneath it). The newest modal node that shows rules. The mark goes at the node's
    // cleanup or destruction, if not before.
    void setModal(Node* node, bool modal);
    // The modal node that rules now, or null.
    const Node* activeModal() const;

    // While held, no listener bound to a node takes a new touch or hears a key: the scenes are
    // changing over. Holding cancels every touch such a listener has claimed, for its claimant.
    void setSceneInputHeld(bool held);
    bool isSceneInputHeld() const { return held_; }

    std::size_t listenerCount() const;
    // Whether `listener` claimed the touch `touchId` and the touch goes on. A claim ends with its
    // touch, also when the listener could not hear the end (paused or disabled meanwhile).
    bool hasClaim(const EventListener* listener, int touchId) const;

private:
    class DispatchScope;
    using ListenerList = std::vector<RefPtr<EventListener>>;

    void add(EventListener* listener);
    // Takes the listener out of delivery at once; the list lets go of it in compact().
    void unregister(EventListener* listener);
    // Fills `out` with the live listeners of a type in delivery order.
    void collect(EventListener::Type type, ListenerList& out) const;
    bool canHear(const EventListener* listener) const;
    // Whether a listener is beneath or outside `modal` (when there is one), or the scenes are changing.
    bool shutOut(const EventListener* listener, const Node* modal) const;
    // Drops removed listeners, once no dispatch is walking the list.
    void compact();
    void dispatchToClaimants(Touch& touch, bool ending,
                             std::function<void(Touch*, Event*)> EventListenerTouchOneByOne::*handler);

    // Cancels, for its claimant, the first claim a node-bound listener holds; false when none is left.
    bool cancelOneSceneClaim();

    ListenerList listeners_;
    struct Claim {
        int touchId;
        RefPtr<EventListenerTouchOneByOne> listener;
        Touch touch; // where the touch was last, for a cancellation the dispatcher makes itself
    };
    // Every listener that claimed a live touch, in the order they claimed it.
    std::vector<Claim> claims_;
    // A working list per nesting level, kept from event to event: a callback may dispatch again
    // without touching the list its caller walks, and a warm dispatch allocates nothing.
    std::deque<ListenerList> working_;
    int depth_ = 0;
    std::uint64_t nextOrder_ = 0;
    bool dirty_ = false;
    bool held_ = false;
    std::vector<Node*> modals_; // oldest first; each one's mark goes before the node does
};

} // namespace engine
