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

// A dispatch in progress: its own working list, and the order of the newest listener it may
// deliver to (listeners added meanwhile, or removed and added again, wait for the next event).
class EventDispatcher::DispatchScope {
public:
    explicit DispatchScope(EventDispatcher& dispatcher)
        : dispatcher_(dispatcher), newest_(dispatcher.nextOrder_)
    {
        auto level = static_cast<std::size_t>(dispatcher_.depth_);
        if (dispatcher_.working_.size() <= level) dispatcher_.working_.emplace_back();
        list_ = &dispatcher_.working_[level];
        ++dispatcher_.depth_;
    }
    ~DispatchScope()
    {
        // Every listener in the list is still in listeners_ (nothing is dropped while a dispatch
        // runs), so clearing it destroys nothing.
        list_->clear();
        if (--dispatcher_.depth_ == 0 && dispatcher_.dirty_) dispatcher_.compact();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    ListenerList& list() { return *list_; }
    bool delivers(const EventListener* listener) const
    {
        return listener->order_ <= newest_ && dispatcher_.canHear(listener);
    }

private:
    EventDispatcher& dispatcher_;
    ListenerList* list_;
    std::uint64_t newest_;
};

void EventDispatcher::add(EventListener* listener)
{
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    // Removed earlier in this dispatch and not yet dropped: it is in the list already.
    if (!listener->listed_) listeners_.emplace_back(listener);
    listener->listed_ = true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(Borrowed<EventListener> listener, Node* node)
{
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->paused_ = !node->isRunning() || node->isPaused();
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

void EventDispatcher::unregister(EventListener* listener)
{
    listener->registered_ = false;
    listener->node_ = nullptr;
    // The listener stays in listeners_ until compact(), so dropping its claims frees nothing.
    std::erase_if(claims_, [listener](const Claim& c) { return c.listener.get() == listener; });
    dirty_ = true;
}

void EventDispatcher::removeEventListener(Borrowed<EventListener> listener)
{
    if (!listener || !listener->registered_) return;
    unregister(listener);
    if (depth_ == 0) compact();
}

void EventDispatcher::setModal(Node* node, bool modal)
{
    if (!node) return;
    std::erase(modals_, node);
    if (modal) modals_.push_back(node);
}

const Node* EventDispatcher::activeModal() const
{
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        const Node* modal = *it;
        if (!modal->isRunning()) continue;
        bool shows = true;
        for (const Node* n = modal; n && shows; n = n->getParent())
            shows = n->isVisible();
        if (shows) return modal;
    }
    return nullptr;
}

bool EventDispatcher::shutOut(const EventListener* listener, const Node* modal) const
{
    if (!listener->node_) {
        // Positive priorities hear after the scene graph, beneath a modal screen.
        return modal && listener->fixedPriority_ > 0;
    }
    if (held_) return true;
    if (!modal) return false;
    for (const Node* n = listener->node_; n; n = n->getParent()) {
        if (n == modal) return false;
    }
    return true;
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    if (!node) return;
    // Mark first, drop once: dropping while walking would skip the listener after each one dropped.
    for (const auto& l : listeners_) {
        if (l->registered_ && l->node_ == node) unregister(l.get());
    }
    if (depth_ == 0 && dirty_) compact();
}

void EventDispatcher::removeAllEventListeners()
{
    for (const auto& l : listeners_) {
        if (l->registered_) unregister(l.get());
    }
    claims_.clear();
    modals_.clear();
    if (depth_ == 0 && dirty_) compact();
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
    ListenerList dropped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i]->registered_) {
            if (kept != i) listeners_[kept] = std::move(listeners_[i]);
            ++kept;
        } else {
            listeners_[i]->listed_ = false;
            dropped.push_back(std::move(listeners_[i]));
        }
    }
    listeners_.resize(kept);
    // `dropped` goes only now that the list is whole again: a listener's callback may hold the
    // last reference to a node, and that node's destructor calls back in here.
}

std::size_t EventDispatcher::listenerCount() const
{
    return static_cast<std::size_t>(std::count_if(
        listeners_.begin(), listeners_.end(), [](const RefPtr<EventListener>& l) { return l->registered_; }));
}

bool EventDispatcher::hasClaim(const EventListener* listener, int touchId) const
{
    return std::any_of(claims_.begin(), claims_.end(),
                       [&](const Claim& c) { return c.touchId == touchId && c.listener.get() == listener; });
}

// registered_ is tested before node_ is followed, so a removed listener never leads to a node that
// may no longer exist.
bool EventDispatcher::canHear(const EventListener* l) const
{
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    return !l->node_ || l->node_->isRunning();
}

void EventDispatcher::collect(EventListener::Type type, ListenerList& out) const
{
    out.clear();
    for (const auto& l : listeners_) {
        if (l->type_ == type && canHear(l.get())) out.push_back(l);
    }
    std::sort(out.begin(), out.end(), [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        auto band = [](const EventListener* l) {
            return l->fixedPriority_ < 0 ? 0 : (l->fixedPriority_ == 0 ? 1 : 2);
        };
        int ba = band(a.get()), bb = band(b.get());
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

void EventDispatcher::setSceneInputHeld(bool held)
{
    if (held_ == held) return;
    held_ = held;
    if (!held) return;
    DispatchScope scope(*this);
    // One at a time: a cancellation may claim, cancel or remove others.
    while (held_ && cancelOneSceneClaim()) {
    }
}

bool EventDispatcher::cancelOneSceneClaim()
{
    auto it = std::find_if(claims_.begin(), claims_.end(), [](const Claim& c) { return c.listener->node_; });
    if (it == claims_.end()) return false;
    RefPtr<EventListenerTouchOneByOne> listener = it->listener;
    Touch touch = it->touch;
    claims_.erase(it);
    if (!canHear(listener.get())) return true;
    RefPtr<Node> keepNode(listener->node_);
    Event event;
    if (listener->onTouchCancelled) listener->onTouchCancelled(&touch, &event);
    return true;
}

void EventDispatcher::dispatchTouchBegan(Touch& touch)
{
    DispatchScope scope(*this);
    collect(EventListener::Type::TouchOneByOne, scope.list());
    const Node* modal = activeModal();
    for (const auto& l : scope.list()) {
        if (!scope.delivers(l.get())) continue; // removed or paused by an earlier callback
        if (shutOut(l.get(), modal)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l.get());
        RefPtr<Node> keepNode(l->node_); // the callback may take its node out of the tree
        Event event;
        if (touchListener->onTouchBegan && touchListener->onTouchBegan(&touch, &event)) {
            if (touchListener->isRegistered())
                claims_.push_back({touch.getId(), RefPtr<EventListenerTouchOneByOne>(touchListener), touch});
            // The callback began a scene change: the touch it just claimed goes with the old scene.
            if (held_ && l->node_) {
                while (cancelOneSceneClaim()) {
                }
            }
            if (touchListener->isSwallowTouches()) break;
        }
    }
}

void EventDispatcher::dispatchToClaimants(
    Touch& touch, bool ending, std::function<void(Touch*, Event*)> EventListenerTouchOneByOne::*handler)
{
    DispatchScope scope(*this);
    ListenerList& claimants = scope.list();
    for (auto& claim : claims_) {
        if (claim.touchId != touch.getId()) continue;
        claim.touch = touch;
        claimants.emplace_back(claim.listener);
    }
    if (ending) std::erase_if(claims_, [&](const Claim& c) { return c.touchId == touch.getId(); });
    for (const auto& l : claimants) {
        if (!canHear(l.get())) continue; // removed by an earlier callback
        auto* claimant = static_cast<EventListenerTouchOneByOne*>(l.get());
        auto* call = &(claimant->*handler);
        if (held_ && l->node_) {
            // An earlier callback began a scene change: a move goes nowhere (the hold cancelled
            // that claim), an end arrives as a cancellation.
            if (!ending) continue;
            call = &claimant->onTouchCancelled;
        }
        auto& callback = *call;
        RefPtr<Node> keepNode(l->node_);
        Event event;
        if (callback) callback(&touch, &event);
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
    DispatchScope scope(*this);
    collect(EventListener::Type::Keyboard, scope.list());
    const Node* modal = activeModal();
    Event event;
    for (const auto& l : scope.list()) {
        if (!scope.delivers(l.get()) || shutOut(l.get(), modal)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(l.get());
        auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        RefPtr<Node> keepNode(l->node_);
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    DispatchScope scope(*this);
    collect(EventListener::Type::Custom, scope.list());
    EventCustom event(eventName, userData);
    for (const auto& l : scope.list()) {
        auto* custom = static_cast<EventListenerCustom*>(l.get());
        if (!scope.delivers(l.get()) || custom->getEventName() != eventName) continue;
        RefPtr<Node> keepNode(l->node_);
        custom->invoke(&event);
        if (event.isStopped()) break;
    }
}

} // namespace engine
