/*
 * Computes the next value of a run's speeds, jump and points from the current ones and keeps
 * nothing between calls. The caller feeds results back: the pair from nextFishPace and the speed
 * from nextZirurSpeed are the next frame's inputs.
 */
#include "game/play/RunSpeed.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

namespace {

constexpr double kAcceleration = 0.015; // of the lap speed per normal frame
constexpr double kNormalFrame = 0.0166;
constexpr float kBurstDecay = 0.875f;
constexpr float kSameSpeed = 1.1920929e-7f;
constexpr float kLevelPace = 0.1f;
constexpr float kZirurFeverPace = 0.99f;
constexpr double kSlowPace = 0.1;
constexpr double kSprintGrowth = 1.036;
constexpr double kCapsulePace = 1.1;
constexpr double kCapsuleJump = 0.9;
constexpr float kJumpArc = 800;
constexpr int kStatusFever = 0;
constexpr int kStatusSlow = 2;
constexpr int kPointsPerRadian = 100;

float accelerated(float current, float lapSpeed, float dt)
{
    // At lap speed 40 a normal frame adds 40 * 0.015 = 0.6. The cap also works downwards: a speed
    // of 300 left from fever falls to the lap speed in one frame.
    double next =
        static_cast<double>(current) + static_cast<double>(lapSpeed) * kAcceleration * (dt / kNormalFrame);
    return std::min(lapSpeed, static_cast<float>(next));
}

} // namespace

FishPace nextFishPace(float speed, float lapSpeed, float burstSpeed, bool fever, float dt)
{
    if (fever) return {kFeverSpeed, burstSpeed};
    // A burst is over once it equals the lap speed, which the max guarantees it reaches. With lap
    // speed 44 and burst 176, this frame runs at 176 and 154 is left.
    if (std::fabs(burstSpeed - lapSpeed) > kSameSpeed) {
        return {std::max(burstSpeed, lapSpeed), std::max(burstSpeed * kBurstDecay, lapSpeed)};
    }
    return {accelerated(speed, lapSpeed, dt), burstSpeed};
}

float nextZirurSpeed(float zirurSpeed, float lapSpeed, float dt)
{
    return accelerated(zirurSpeed, lapSpeed, dt);
}

float zirurRunSpeed(float zirurSpeed, int level, bool nearOnSameLap, int status, float fishSpeed)
{
    float speed = zirurSpeed;
    // Level 5 gives 1.5 times the base speed. Slow scales that result, while fever discards it.
    if (!nearOnSameLap) speed *= 1 + kLevelPace * static_cast<float>(level);
    if (status == kStatusFever) return fishSpeed * kZirurFeverPace;
    if (status == kStatusSlow) return static_cast<float>(speed * kSlowPace);
    return speed;
}

float sprintLapSpeed(float lapSpeed)
{
    return static_cast<float>(lapSpeed * kSprintGrowth);
}

float sprintRunSpeed(float lapSpeed)
{
    return std::min(lapSpeed, kZirurSprintLimit);
}

float raisedLapSpeed(float lapSpeed)
{
    return std::min(static_cast<float>(lapSpeed * kCapsulePace), kMaxLapSpeed);
}

float shortenedJump(float jumpDuration)
{
    return std::max(static_cast<float>(jumpDuration * kCapsuleJump), kShortestJump);
}

float jumpLift(float jumpTime, float jumpDuration)
{
    // Written as a negation so that a NaN duration also gives 0.
    if (!(jumpDuration > 0)) return 0;
    // Time past the duration wraps into a new arc. A quarter of the way in, 0.25 * 800 * 0.75
    // lifts by 150.
    float t = std::fmod(jumpTime / jumpDuration, 1.0f);
    return std::clamp(t * kJumpArc * (1 - t), 0.0f, kMaxJumpLift);
}

int stepPoints(float arcRadians, int combo)
{
    return static_cast<int>(arcRadians * kPointsPerRadian * static_cast<float>(combo));
}

float fishTrackDegrees(float angle)
{
    float degrees = 90 - angle * kRadiansToDegrees;
    if (degrees > 360) return degrees - 360;
    if (degrees < 0) return degrees + 360;
    return degrees;
}

} // namespace gillwick
