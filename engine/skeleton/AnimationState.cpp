/*
 * Keeps the playback clock of a fixed set of tracks and turns elapsed time into pose times and
 * notices. Each update empties the notice list, moves every playing track forward and collects the
 * event keys and completions passed; applying then poses a skeleton at the stored times without
 * moving them. Tracks are handled from the lowest index up, so notices are grouped by track and a
 * higher track overwrites what a lower one posed.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

AnimationState::AnimationState(SkeletonData* data) : data_(data)
{
    // At most the keys of one loop on each side of a wrap and one completion per track and update.
    notices_.reserve(static_cast<std::size_t>(kMaxTracks) * (2 * data->maxEventKeys() + 1));
}

bool AnimationState::setAnimation(int track, std::string_view name, bool loop)
{
    // An unknown name gives a null animation, which the other overload rejects.
    return setAnimation(track, data_->findAnimation(name), loop);
}

bool AnimationState::setAnimation(int track, const Animation* animation, bool loop)
{
    if (!animation || track < 0 || track >= kMaxTracks) return false;
    // A fresh entry clears the clock and the started and completed flags, so setting the same
    // animation again restarts it and its keys at time 0 fire again.
    TrackEntry entry;
    entry.animation = animation;
    entry.loop = loop;
    tracks_[static_cast<std::size_t>(track)] = entry;
    return true;
}

void AnimationState::clearTrack(int track)
{
    if (track >= 0 && track < kMaxTracks) tracks_[static_cast<std::size_t>(track)] = TrackEntry();
}

void AnimationState::clearTracks()
{
    for (TrackEntry& entry : tracks_)
        entry = TrackEntry();
}

const TrackEntry* AnimationState::getCurrent(int track) const
{
    if (track < 0 || track >= kMaxTracks) return nullptr;
    const TrackEntry& entry = tracks_[static_cast<std::size_t>(track)];
    return entry.animation ? &entry : nullptr;
}

void AnimationState::update(float delta)
{
    notices_.clear();
    // NaN fails the comparison and infinity fails isfinite, so both become 0. Without this, one
    // bad delta would stay in trackTime for good, since it is a running sum.
    double step = delta > 0 && std::isfinite(delta) ? delta : 0;
    for (int track = 0; track < kMaxTracks; ++track) {
        TrackEntry& entry = tracks_[static_cast<std::size_t>(track)];
        if (entry.animation) advance(track, entry, step);
    }
}

void AnimationState::addEvents(int track, const Animation& animation, float from, float to)
{
    animation.forEachEvent(from, to, [&](const EventKey& key) {
        // The notice points at the key and animation without copying them, so both must outlive
        // the notice.
        notices_.push_back({TrackNotice::Kind::Event, track, &animation, &key});
    });
}

void AnimationState::advance(int track, TrackEntry& entry, double delta)
{
    const Animation& animation = *entry.animation;
    const double duration = animation.duration;
    // Read before the flag is set: the first update searches from minus infinity, because the
    // lower bound is exclusive and a key at time 0 would otherwise be missed.
    const bool first = !entry.started;
    const double previous = entry.trackTime;
    entry.started = true;
    entry.trackTime += delta;
    const double now = entry.trackTime;
    constexpr float kStart = Animation::kBeforeStart;
    auto complete = [&]() { notices_.push_back({TrackNotice::Kind::Complete, track, &animation, nullptr}); };

    if (!entry.loop) {
        // Both ends are capped at the duration. With duration 2, going from 1.5 to 2.5 reports
        // keys in (1.5, 2]; the next update searches (2, 2], which is empty, so the last keys do
        // not repeat.
        float previousTime = first ? kStart : static_cast<float>(std::fmin(previous, duration));
        entry.animationTime = static_cast<float>(std::fmin(now, duration));
        addEvents(track, animation, previousTime, entry.animationTime);
        if (!entry.completed && now >= duration) {
            entry.completed = true;
            complete();
        }
        return;
    }

    if (duration <= 0) { // a loop that ends as soon as it starts
        entry.animationTime = 0;
        if (first) addEvents(track, animation, kStart, 0);
        // A looping animation of zero length completes on its first update, even with a zero step,
        // and then once per update that moves time.
        if (first || delta > 0) complete();
        return;
    }

    // Lap number and time within the lap, kept consistent with each other at lap boundaries.
    auto split = [duration](double t, double& lap) {
        // With duration 2, t = 5 gives lap 2 and 1 second within it. Rounding in the division can
        // put the remainder just outside the lap, so the corrections below move lap and remainder
        // together; otherwise a wrap could be missed or counted twice.
        lap = std::floor(t / duration);
        double within = t - lap * duration;
        if (within < 0) {
            lap -= 1;
            within += duration;
        } else if (within >= duration) {
            lap += 1;
            within -= duration;
        }
        return static_cast<float>(std::fmax(within, 0.0));
    };
    double previousLap = 0, lap = 0;
    float previousTime = first ? kStart : split(previous, previousLap);
    entry.animationTime = split(now, lap);
    // With duration 2, going from 1.5 to 2.5 moves from lap 0 to lap 1: keys in (1.5, 2] are
    // reported, then the completion, then keys up to 0.5. Landing exactly on 2 also counts as a
    // wrap, with the new lap at time 0.
    if (lap > previousLap) {
        addEvents(track, animation, previousTime, static_cast<float>(duration));
        complete();
        addEvents(track, animation, kStart, entry.animationTime);
    } else {
        addEvents(track, animation, previousTime, entry.animationTime);
    }
}

void AnimationState::apply(Skeleton& skeleton) const
{
    for (const TrackEntry& entry : tracks_) {
        if (entry.animation) entry.animation->apply(skeleton, entry.animationTime);
    }
}

} // namespace engine
