// The numbers of a run, one frame at a time: the fish's pace and its burst after a capsule, Zirur's
// chase, the jump's arc, the points of a step and where the fish is on the track. Pure functions of
// the run's state, so that the model can be checked number by number; the play scene applies them.
//
// Speeds are degrees of arc per second; per-frame factors are scaled by dt / 0.0166, so a frame
// twice as long adds twice as much (except the burst, which decays per frame).
#pragma once

namespace gillwick {

inline constexpr float kStartLapSpeed = 40;
inline constexpr float kMaxLapSpeed = 80;
inline constexpr float kFeverSpeed = 300;
inline constexpr float kBurstFactor = 4; // the burst after a capsule, times the new lap speed
inline constexpr float kStartJumpDuration = 0.5f;
inline constexpr float kShortestJump = 0.3f;
// Zirur keeps this close to the fish on its lap without the level's extra pace.
inline constexpr float kZirurNearDegrees = 20;
inline constexpr float kZirurSprintLimit = 500;
inline constexpr float kMaxJumpLift = 200;
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;

struct FishPace {
    float speed;
    float burstSpeed;
};

// The fish's speed this frame and what is left of its burst.
FishPace nextFishPace(float speed, float lapSpeed, float burstSpeed, bool fever, float dt);

// Zirur's base speed after this frame's acceleration towards the lap speed.
float nextZirurSpeed(float zirurSpeed, float lapSpeed, float dt);

// How fast Zirur runs this frame while the run is on: his base speed with the level's extra pace
// (not while he is near the fish on its lap), then the boosters: fever sets his pace just under the
// fish's, slow divides it by ten. `status` is the play scene's zovuvuStatus.
float zirurRunSpeed(float zirurSpeed, int level, bool nearOnSameLap, int status, float fishSpeed);

// After the run, Zirur sprints: the lap speed grows 3.6 % a frame, and he runs at it up to a limit.
float sprintLapSpeed(float lapSpeed);
float sprintRunSpeed(float lapSpeed);

// What a capsule does to the pace and the jump.
float raisedLapSpeed(float lapSpeed);
float shortenedJump(float jumpDuration);

// The jump's lift towards the centre `jumpTime` into a jump of `jumpDuration`: a parabola whose
// top, 200, is halfway.
float jumpLift(float jumpTime, float jumpDuration);

// The points of a step that ran `arcRadians`: truncated per step.
int stepPoints(float arcRadians, int combo);

// Track degrees (clockwise from the top) of the fish at mathematical `angle` radians, brought into
// range by one step; exactly 360 stays 360.
float fishTrackDegrees(float angle);

} // namespace gillwick
