// The scene graph's element. A node has a transform relative to its parent, children ordered by
// z-order then arrival, a tag and a name, visibility, opacity and colour that may cascade to the
// children, and the actions, schedules and event listeners that run while it is in a running scene.
//
// Ownership: the parent's child list holds a reference to each child. Removing a node from the tree
// stops its actions, schedules and listeners (they resume if it is added to a running tree again).
// Children may be added or removed from inside any callback, including while the tree is visited;
// a node is held while its own schedules, update, actions and listeners call back.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create() { return createWithInit<Node>(); }
    virtual bool init() { return true; }

    // Tree -----------------------------------------------------------------
    void addChild(Borrowed<Node> child);
    void addChild(Borrowed<Node> child, int localZOrder);
    void addChild(Borrowed<Node> child, int localZOrder, int tag);
    void addChild(Borrowed<Node> child, int localZOrder, const std::string& name);
    void removeChild(Borrowed<Node> child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // Children in draw order (z-order, then the order they were added).
    const std::vector<Node*>& getChildren();
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The scene this node is in, or null.
    Scene* getScene();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Transform ------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // The point of the content (0..1 of its size) that sits at the position.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const
    {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // When true (layers, scenes) the anchor does not move the content.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s)
    {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy)
    {
        setScaleX(sx);
        setScaleY(sy);
    }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Mirrors the content about its centre; children are mirrored with it.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Node space to parent space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpaceAR(Vec2 p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(Vec2 p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Look ---------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // When enabled, this node's displayed opacity/colour multiply into its children's.
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes the displayed values from the parent's.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Life cycle -------------------------------------------------------------
    // Called when the node joins (leaves) a running scene; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules and drops listeners for good (the tree calls it on removal).
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Pauses or resumes this node's actions, schedules and scene-graph listeners, those started
    // later included. Pause is the node's own state: it lasts until resume(), also while the node
    // leaves and joins the tree; a node outside a running scene holds still whether paused or not.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Actions --------------------------------------------------------------
    // Null, and refused, for an action running already (here or on another node).
    Action* runAction(Borrowed<Action> action);
    void stopAllActions();
    void stopAction(Borrowed<Action> action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules --------------------------------------------------------------
    using SchedulerFunc = std::function<void(float)>;
    // A call every frame (interval 0) or every `interval` seconds, under a key unique to this node.
    void schedule(SchedulerFunc callback, const std::string& key, float interval = 0);
    void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // Drawing --------------------------------------------------------------
    // Visits the subtree: children below zero, this node, then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    // Appends this node's own triangles; `nodeToWorld` is its full transform.
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

    // Order of this node in the last visit (draw order), for event priority.
    std::uint32_t getVisitOrder() const { return visitOrder_; }

    // An arbitrary integer the game may attach (e.g. a button's role).
    void setUserTag(int value) { userTag_ = value; }
    int getUserTag() const { return userTag_; }

    Node();

protected:
    ~Node() override;

    void sortChildrenIfNeeded();
    void markTransformDirty() { transformDirty_ = true; }
    void cascadeOpacity();
    void cascadeColor();

private:
    // Whether actions, schedules and listeners are held: paused, or not in a running scene.
    bool isHeld() const { return paused_ || !running_; }
    void holdTargets();
    void releaseTargets();
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    // The children in draw order, each held, for walks whose callbacks may change the tree.
    class ChildrenSnapshot;

    Node* parent_ = nullptr;
    std::vector<Node*> children_; // each holds a reference
    bool childrenDirty_ = false;
    std::uint32_t arrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    int userTag_ = 0;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flippedX_ = false, flippedY_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
    std::uint32_t visitOrder_ = 0;
};

} // namespace engine
