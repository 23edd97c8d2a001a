#include "engine/core/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return RefPtr<EventListenerTouchOneByOne>::adopt(new EventListenerTouchOneByOne());
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create()
{
    return RefPtr<EventListenerKeyboard>::adopt(new EventListenerKeyboard());
}

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                        std::function<void(EventCustom*)> callback)
{
    auto listener = RefPtr<EventListenerCustom>::adopt(new EventListenerCustom());
    listener->eventName_ = eventName;
    listener->callback_ = std::move(callback);
    return listener;
}

void EventDispatcher::add(EventListener* listener)
{
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(Borrowed<EventListener> listener, Node* node)
{
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->paused_ = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(Borrowed<EventListener> listener, int priority)
{
    if (!listener || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    add(listener);
}

void EventDispatcher::removeEventListener(Borrowed<EventListener> listener)
{
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    std::erase_if(claims_, [listener](const Claim& c) { return c.listener.get() == listener; });
    dirty_ = true;
    if (depth_ == 0) compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    for (auto& l : listeners_) {
        if (l && l->node_ == node && l->registered_) removeEventListener(l.get());
    }
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& l : listeners_) {
        if (l) l->registered_ = false;
    }
    claims_.clear();
    dirty_ = true;
    if (depth_ == 0) compact();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node)
{
    for (auto& l : listeners_) {
        if (l->node_ == node) l->paused_ = true;
    }
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node)
{
    for (auto& l : listeners_) {
        if (l->node_ == node) l->paused_ = false;
    }
}

void EventDispatcher::compact()
{
    dirty_ = false;
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) {
        if (l->registered_) return false;
        l->node_ = nullptr;
        return true;
    });
}

std::size_t EventDispatcher::listenerCount() const
{
    return static_cast<std::size_t>(std::count_if(
        listeners_.begin(), listeners_.end(), [](const RefPtr<EventListener>& l) { return l->registered_; }));
}

bool EventDispatcher::canHear(const EventListener* l) const
{
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    return !l->node_ || l->node_->isRunning();
}

void EventDispatcher::collect(EventListener::Type type, std::vector<EventListener*>& out) const
{
    out.clear();
    for (const auto& l : listeners_) {
        if (l->type_ == type && canHear(l.get())) out.push_back(l.get());
    }
    std::sort(out.begin(), out.end(), [](const EventListener* a, const EventListener* b) {
        auto band = [](const EventListener* l) {
            return l->fixedPriority_ < 0 ? 0 : (l->fixedPriority_ == 0 ? 1 : 2);
        };
        int ba = band(a), bb = band(b);
        if (ba != bb) return ba < bb;
        if (ba == 1) {
            // Topmost first; among listeners of one node, the newest first.
            std::uint32_t va = a->node_->getVisitOrder(), vb = b->node_->getVisitOrder();
            if (va != vb) return va > vb;
            return a->order_ > b->order_;
        }
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    });
}

std::vector<EventListener*>& EventDispatcher::scratch()
{
    // Deeper nesting than this does not happen in practice; share the last list rather than fail.
    auto level = static_cast<std::size_t>(std::min(depth_, kMaxDepth - 1));
    return scratch_[level];
}

namespace {
// Keeps the dispatcher's nesting depth and removes listeners once the outermost dispatch ends.
struct DispatchScope {
    int& depth;
    explicit DispatchScope(int& d) : depth(d) { ++depth; }
    ~DispatchScope() { --depth; }
};
} // namespace

void EventDispatcher::dispatchTouchBegan(Touch& touch)
{
    auto& candidates = scratch();
    collect(EventListener::Type::TouchOneByOne, candidates);
    {
        DispatchScope scope(depth_);
        for (EventListener* l : candidates) {
            if (!canHear(l)) continue; // removed or paused by an earlier callback
            RefPtr<EventListener> keep(l);
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
            Event event;
            if (touchListener->onTouchBegan && touchListener->onTouchBegan(&touch, &event)) {
                if (touchListener->isRegistered())
                    claims_.push_back({touch.getId(), RefPtr<EventListenerTouchOneByOne>(touchListener)});
                if (touchListener->isSwallowTouches()) break;
            }
        }
    }
    if (depth_ == 0 && dirty_) compact();
}

void EventDispatcher::dispatchToClaimants(
    Touch& touch, bool ending, std::function<void(Touch*, Event*)> EventListenerTouchOneByOne::*handler)
{
    claimants_.clear();
    for (const auto& claim : claims_) {
        if (claim.touchId == touch.getId()) claimants_.push_back(claim.listener);
    }
    if (ending) std::erase_if(claims_, [&](const Claim& c) { return c.touchId == touch.getId(); });
    {
        DispatchScope scope(depth_);
        for (std::size_t i = 0; i < claimants_.size(); ++i) {
            EventListenerTouchOneByOne* claimant = claimants_[i].get();
            if (!canHear(claimant)) continue; // removed by an earlier callback
            auto& callback = claimant->*handler;
            Event event;
            if (callback) callback(&touch, &event);
        }
    }
    if (depth_ == 0) {
        claimants_.clear();
        if (dirty_) compact();
    }
}

void EventDispatcher::dispatchTouchMoved(Touch& touch)
{
    dispatchToClaimants(touch, false, &EventListenerTouchOneByOne::onTouchMoved);
}

void EventDispatcher::dispatchTouchEnded(Touch& touch)
{
    dispatchToClaimants(touch, true, &EventListenerTouchOneByOne::onTouchEnded);
}

void EventDispatcher::dispatchTouchCancelled(Touch& touch)
{
    dispatchToClaimants(touch, true, &EventListenerTouchOneByOne::onTouchCancelled);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    auto& candidates = scratch();
    collect(EventListener::Type::Keyboard, candidates);
    {
        DispatchScope scope(depth_);
        Event event;
        for (EventListener* l : candidates) {
            if (!canHear(l)) continue;
            RefPtr<EventListener> keep(l);
            auto* keyboard = static_cast<EventListenerKeyboard*>(l);
            auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
            if (handler) handler(key, &event);
            if (event.isStopped()) break;
        }
    }
    if (depth_ == 0 && dirty_) compact();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    auto& candidates = scratch();
    collect(EventListener::Type::Custom, candidates);
    {
        DispatchScope scope(depth_);
        EventCustom event(eventName, userData);
        for (EventListener* l : candidates) {
            auto* custom = static_cast<EventListenerCustom*>(l);
            if (!canHear(l) || custom->getEventName() != eventName) continue;
            RefPtr<EventListener> keep(l);
            custom->invoke(&event);
            if (event.isStopped()) break;
        }
    }
    if (depth_ == 0 && dirty_) compact();
}

} // namespace engine
