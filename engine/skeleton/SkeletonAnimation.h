// A node that plays a skeleton: animations by name on tracks, a skin by name, completion and
// event listeners, a time scale, and the node's displayed colour and opacity as a tint. It
// updates itself every frame while it runs (and stops with the node's pause), and draws its
// region attachments in draw order; slots on one atlas page share a batch, normal and additive
// alike (multiply and screen slots draw with their own blend).
//
// Each update advances the tracks, poses the skeleton from its setup pose, and then calls the
// listeners for what the update passed, in order. While the node is not shown (it or a parent
// invisible, or its opacity 0) the pose waits until it is drawn or its skeleton, state or tracks
// are touched, and comes out the same. An animation set inside a listener starts at
// the next update. The skeleton's origin is the node's origin; the node has no content size.
#pragma once

#include "engine/render/Program.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// An event key as the listener sees it (valid during the call).
struct SkeletonEvent {
    const std::string& name;
    int intValue;
    float floatValue;
    const std::string& stringValue;
    const std::string& audioPath;
    float volume;
    float balance;
    float time;
};

class SkeletonAnimation : public Node {
public:
    using CompleteListener = std::function<void(int trackIndex, const std::string& animationName)>;
    using EventListener =
        std::function<void(int trackIndex, const std::string& animationName, const SkeletonEvent& event)>;

    // Null when `data` is null.
    static RefPtr<SkeletonAnimation> createWithData(Borrowed<SkeletonData> data);
    // Data through the SkeletonDataCache; null when the files cannot be read.
    static RefPtr<SkeletonAnimation> createWithFile(const std::string& skeletonFile,
                                                    const std::string& atlasFile);
    bool initWithData(Borrowed<SkeletonData> data);

    // False (nothing changes) when there is no such animation or track.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    void clearTrack(int trackIndex = 0);
    void clearTracks();
    // The animation a track plays, or null.
    const Animation* getCurrentAnimation(int trackIndex = 0) const;
    // False (the skin kept) when there is no such skin.
    bool setSkin(const std::string& skinName);

    // Called after the pose is applied, for every loop end and once for a non-looping animation.
    void setCompleteListener(CompleteListener listener);
    void setEventListener(EventListener listener);

    // Scales the time the tracks advance by (0 freezes the pose; negative counts as 0).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Back to the setup pose now (the tracks pose it again at the next update).
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Kept for callers that ask for slot outlines; nothing extra is drawn.
    void setDebugSlotsEnabled(bool enabled) { debugSlots_ = enabled; }
    bool getDebugSlotsEnabled() const { return debugSlots_; }

    SkeletonData* getSkeletonData() const { return data_.get(); }
    Skeleton& getSkeleton()
    {
        ensurePosed();
        return *skeleton_;
    }
    const Skeleton& getSkeleton() const
    {
        ensurePosed();
        return *skeleton_;
    }
    AnimationState& getState()
    {
        ensurePosed();
        return *state_;
    }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void dispatchNotices();
    bool isShown() const;
    // Applies the tracks as they were at the last update, if not done since.
    void ensurePosed() const;

    RefPtr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    CompleteListener completeListener_;
    EventListener eventListener_;
    unsigned completeListenerVersion_ = 0, eventListenerVersion_ = 0;
    float timeScale_ = 1;
    bool debugSlots_ = false;
    bool dispatching_ = false;
    mutable bool posePending_ = false;
};

} // namespace engine
