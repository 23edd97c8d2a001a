// What each track of a skeleton plays and how far it has got, and what happened during the
// last update: the event keys passed and the completions, in the order they happened.
//
// Setting an animation on a track replaces what the track played; it starts from its first
// frame at the next update. A looping entry plays time modulo its duration and completes at
// every loop end; a non-looping one holds its last frame and completes once. Events fire for keys
// with previous time < key time <= current time (a fresh entry includes time 0). At a loop wrap
// the order is: the events before the wrap, the completion, the events after it. An update that
// spans several loops reports one wrap.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    double trackTime = 0;    // seconds played (time-scaled)
    float animationTime = 0; // where in the animation the pose is taken
    bool started = false;    // has seen an update
    bool completed = false;  // a non-looping entry has reached its end
};

struct TrackNotice {
    enum class Kind : std::uint8_t { Event, Complete };
    Kind kind;
    int track;
    const Animation* animation;
    const EventKey* key; // events only
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 4;

    explicit AnimationState(SkeletonData* data);

    // False (and the track left alone) when there is no such animation or track.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool setAnimation(int track, const Animation* animation, bool loop);
    void clearTrack(int track);
    void clearTracks();
    // The track's entry, or null when it plays nothing.
    const TrackEntry* getCurrent(int track) const;

    // Advances every track by `delta` seconds (negative or NaN counts as 0) and records notices.
    void update(float delta);
    // Poses the skeleton (already in its setup pose) with each track, lowest first.
    void apply(Skeleton& skeleton) const;
    // What the last update passed; valid until the next update.
    const std::vector<TrackNotice>& notices() const { return notices_; }

private:
    void advance(int track, TrackEntry& entry, double delta);
    void addEvents(int track, const Animation& animation, float from, float to);

    RefPtr<SkeletonData> data_;
    std::array<TrackEntry, kMaxTracks> tracks_{};
    std::vector<TrackNotice> notices_;
};

} // namespace engine
