// Listeners for touches, keys and custom events. A listener bound to a node (scene-graph priority)
// hears events only while the node is in a running scene and not paused; the topmost node in draw
// order hears first. A listener with a fixed priority hears in priority order: negative before the
// scene graph, positive after.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Touch.h"

#include <functional>
#include <string>

namespace engine {

class Node;

// Handed to key and custom listeners; stopPropagation() keeps the event from every later listener.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class EventCustom : public Event {
public:
    EventCustom(const std::string& name, void* data) : name_(name), data_(data) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return data_; }

private:
    const std::string& name_;
    void* data_;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Filled by the dispatcher.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    bool listed_ = false; // in the dispatcher's list (a removed listener stays until it is safe to drop)
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t order_ = 0;
};

// Touches one at a time: the listener whose onTouchBegan returns true claims the touch and alone
// hears its moves, end or cancellation; when it swallows, no later listener sees the touch begin.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static RefPtr<EventListenerCustom> create(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return eventName_; }
    void invoke(EventCustom* event) const
    {
        if (callback_) callback_(event);
    }

private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

} // namespace engine
