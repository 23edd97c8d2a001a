#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

namespace engine {

namespace {
// Shared by all nodes, so arrival numbers can be compared among any siblings.
std::uint32_t arrivalCounter = 0;
std::uint32_t visitCounter = 0;
constexpr float kDegreesToRadians = 0.017453292519943295f;
const std::string kUpdateKey = "__update";

Scheduler& scheduler()
{
    return Director::getInstance()->getScheduler();
}
ActionManager& actions()
{
    return Director::getInstance()->getActionManager();
}

// Keeps a node alive across a call that may release it; nothing for a node already being
// destroyed (its count is 0, and holding it would destroy it a second time).
RefPtr<Node> hold(Node* node)
{
    return RefPtr<Node>(node && node->referenceCount() > 0 ? node : nullptr);
}
} // namespace

void resetVisitOrder()
{
    visitCounter = 0;
}

Node::Node() = default;

Node::~Node()
{
    // Children were retained by us; let them go without calling back into a dying parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    Director::getInstance()->getEventDispatcher().removeEventListenersForTarget(this);
    Director::getInstance()->getEventDispatcher().setModal(this, false);
}

// Tree -----------------------------------------------------------------------

void Node::addChild(Borrowed<Node> child)
{
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Borrowed<Node> child, int localZOrder)
{
    if (!child || child->parent_ || child == this) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Borrowed<Node> child, int localZOrder, int tag)
{
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Borrowed<Node> child, int localZOrder, const std::string& name)
{
    if (!child || child->parent_ || child == this) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrival_ = ++arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        // The child's onEnter may remove it, or this node.
        RefPtr<Node> keepSelf = hold(this), keepChild(child);
        child->onEnter();
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(std::size_t index, bool cleanupChild)
{
    // The child's exit may remove the child itself, or this node (a screen closing its owner).
    RefPtr<Node> keepSelf = hold(this);
    RefPtr<Node> child(children_[index]);
    if (child->running_) {
        child->onExitTransitionDidStart();
        if (child->parent_ == this && child->running_) child->onExit();
    }
    if (child->parent_ != this) return; // it left meanwhile, through a removal that finished the job
    if (cleanupChild) child->cleanup();
    if (child->parent_ != this) return;
    // The exit may have changed our children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child.get());
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release(); // the tree's reference; `child` still holds one
}

void Node::removeChild(Borrowed<Node> child, bool cleanupChild)
{
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeFromParentAndCleanup(bool cleanupSelf)
{
    // The parent's reference may be the last one, so this node may no longer exist when the call
    // returns.
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren)
{
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanupChildren);
}

void Node::sortChildrenIfNeeded()
{
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren()
{
    sortChildrenIfNeeded();
    // This is the live list, not a copy; adding or removing children while iterating over it
    // invalidates the caller's iterators.
    return children_;
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only. With duplicate tags the first in the list's current order
    // wins, and that order may not be sorted yet.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Scene* Node::getScene()
{
    Node* node = this;
    while (node->parent_)
        node = node->parent_;
    return dynamic_cast<Scene*>(node);
}

void Node::setLocalZOrder(int z)
{
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The order belongs to the parent's list, so the parent is marked. Arrival is unchanged, so
    // ties still follow the order of adding.
    if (parent_) parent_->childrenDirty_ = true;
}

// Transform --------------------------------------------------------------------

void Node::setPosition(Vec2 p)
{
    position_ = p;
    // The setters only mark the matrix stale; several changes in a row cost one rebuild, at the
    // next read.
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor)
{
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    // Size enters the matrix through the anchor's pivot and the mirror's offset.
    markTransformDirty();
}

void Node::setScaleX(float s)
{
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s)
{
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setFlippedX(bool flipped)
{
    flippedX_ = flipped;
    markTransformDirty();
}

void Node::setFlippedY(bool flipped)
{
    flippedY_ = flipped;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    // parent <- translate(position) * rotate * scale * translate(-anchor) * mirror <- node
    float radians = -rotation_ * kDegreesToRadians; // clockwise degrees
    float c = std::cos(radians), s = std::sin(radians);
    Vec2 pivot = ignoreAnchor_ ? Vec2{} : getAnchorPointInPoints();
    transform_ =
        AffineTransform{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, position_.x, position_.y} *
        AffineTransform::translation(-pivot.x, -pivot.y);
    if (flippedX_ || flippedY_) {
        // Mirror about the content's centre: x -> width - x, y -> height - y.
        transform_ = transform_ * AffineTransform{flippedX_ ? -1.f : 1.f,
                                                  0,
                                                  0,
                                                  flippedY_ ? -1.f : 1.f,
                                                  flippedX_ ? contentSize_.width : 0.f,
                                                  flippedY_ ? contentSize_.height : 0.f};
    }
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect({0, 0}, contentSize_));
}

// Look -----------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity)
{
    realOpacity_ = opacity;
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    std::uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The product is computed as int, so it cannot overflow a byte: 128 under a parent at 128
    // gives 16384 / 255 = 64. The node's own value stays untouched, so repeated updates do not
    // accumulate.
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_) cascadeOpacity();
}

void Node::cascadeOpacity()
{
    for (Node* child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color)
{
    realColor_ = color;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is scaled by the parent's, with white as the neutral colour: 200 under 128
    // gives 100.
    displayedColor_ = {static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                       static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                       static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255)};
    if (cascadeColor_) cascadeColor();
}

void Node::cascadeColor()
{
    for (Node* child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on)
{
    cascadeOpacity_ = on;
    for (Node* child : children_)
        child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on)
{
    cascadeColor_ = on;
    for (Node* child : children_)
        child->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
}

// Life cycle --------------------------------------------------------------------

namespace {
// Walks nest (a child's onEnter walks its own children): one buffer a level of nesting, kept from
// walk to walk, so that a node leaving and rejoining the tree allocates nothing once warm. A deque,
// so that a deeper level added meanwhile moves no buffer a walk is reading.
std::deque<std::vector<RefPtr<Node>>> snapshotBuffers;
std::size_t snapshotDepth = 0;
} // namespace

class Node::ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(Node& node)
    {
        if (snapshotBuffers.size() <= snapshotDepth) snapshotBuffers.emplace_back();
        buffer_ = &snapshotBuffers[snapshotDepth++];
        node.sortChildrenIfNeeded();
        for (Node* child : node.children_)
            buffer_->emplace_back(child);
    }
    ~ChildrenSnapshot()
    {
        // Letting go may destroy a child that left meanwhile; this level stays taken until then,
        // so whatever its destructor walks uses a buffer of its own.
        buffer_->clear();
        --snapshotDepth;
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::vector<RefPtr<Node>>::const_iterator begin() const { return buffer_->begin(); }
    std::vector<RefPtr<Node>>::const_iterator end() const { return buffer_->end(); }

private:
    std::vector<RefPtr<Node>>* buffer_;
};

// The life-cycle walks below go over a copy of the children: a child's callback may add, remove
// or reorder its siblings. A child that has left meanwhile is skipped.

void Node::onEnter()
{
    running_ = true;
    if (!paused_) releaseTargets();
    if (children_.empty()) return;
    for (const RefPtr<Node>& child : ChildrenSnapshot(*this)) {
        if (!running_) break; // a child's onEnter took this node out again
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish()
{
    if (children_.empty()) return;
    for (const RefPtr<Node>& child : ChildrenSnapshot(*this)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    if (children_.empty()) return;
    for (const RefPtr<Node>& child : ChildrenSnapshot(*this)) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    holdTargets();
    running_ = false;
    if (children_.empty()) return;
    for (const RefPtr<Node>& child : ChildrenSnapshot(*this)) {
        if (running_) break; // entered again meanwhile
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher().removeEventListenersForTarget(this);
    Director::getInstance()->getEventDispatcher().setModal(this, false);
    if (children_.empty()) return;
    for (const RefPtr<Node>& child : ChildrenSnapshot(*this)) {
        if (child->parent_ == this) child->cleanup();
    }
}

void Node::pause()
{
    paused_ = true;
    holdTargets();
}

void Node::resume()
{
    paused_ = false;
    if (running_) releaseTargets();
}

void Node::holdTargets()
{
    actions().pauseTarget(this);
    scheduler().pauseTarget(this);
    Director::getInstance()->getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::releaseTargets()
{
    actions().resumeTarget(this);
    scheduler().resumeTarget(this);
    Director::getInstance()->getEventDispatcher().resumeEventListenersForTarget(this);
}

// Actions -------------------------------------------------------------------

Action* Node::runAction(Borrowed<Action> action)
{
    if (!action) return nullptr;
    return actions().addAction(action, this, isHeld()) ? action.get() : nullptr;
}

void Node::stopAllActions()
{
    actions().stopAllActionsOf(this);
}
void Node::stopAction(Borrowed<Action> action)
{
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag)
{
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const
{
    return actions().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const
{
    return actions().getNumberOfRunningActionsInTarget(this);
}

// Schedules --------------------------------------------------------------------

void Node::schedule(SchedulerFunc callback, const std::string& key, float interval)
{
    // Note the argument order: the key moves to the end in the longer overload, and UINT_MAX is
    // the repeat count for a call that keeps going.
    schedule(std::move(callback), interval, UINT_MAX, 0, key);
}

namespace {
// The node is held while its callback runs: the callback may take it out of the tree.
Scheduler::Callback holdingNode(Node* node, Node::SchedulerFunc callback)
{
    return [node, callback = std::move(callback)](float dt) {
        RefPtr<Node> keep = hold(node);
        callback(dt);
    };
}
} // namespace

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    if (!callback) return;
    scheduler().schedule(holdingNode(this, std::move(callback)), this, interval, repeat, delay, isHeld(),
                         key);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key)
{
    if (!callback) return;
    scheduler().schedule(holdingNode(this, std::move(callback)), this, 0, 0, delay, isHeld(), key);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}
void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}
bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate()
{
    scheduler().scheduleUpdate(
        [this](float dt) {
            RefPtr<Node> keep = hold(this); // update() may take this node out of the tree
            update(dt);
        },
        this, isHeld());
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

// Drawing ----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    if (!visible_) return;
    bool dirty = parentDirty || transformDirty_;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();

    // A child is held while it draws (it may remove itself); if the children change meanwhile,
    // the walk goes on after the child, or where it was when it has gone.
    auto visitChild = [&](std::size_t& i) {
        RefPtr<Node> child(children_[i]);
        child->visit(renderer, world, dirty);
        if (i < children_.size() && children_[i] == child.get()) {
            ++i;
            return;
        }
        auto it = std::find(children_.begin(), children_.end(), child.get());
        i = it != children_.end() ? static_cast<std::size_t>(it - children_.begin()) + 1
                                  : std::min(i, children_.size());
    };
    std::size_t i = 0;
    while (i < children_.size() && children_[i]->localZOrder_ < 0)
        visitChild(i);
    visitOrder_ = ++visitCounter;
    draw(renderer, world);
    while (i < children_.size())
        visitChild(i);
}

} // namespace engine
