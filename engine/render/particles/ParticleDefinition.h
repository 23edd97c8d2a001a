// What a particle system emits: every setting of a Particle Designer property list, as plain
// values. The node (engine/scene/ParticleSystem.h) runs a system from one of these; code may also
// fill one by hand.
//
// "± variance" fields spread a value uniformly over value ± variance for each particle.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

#include <string>
#include <vector>

namespace engine {

class PlistValue;

enum class ParticleEmitterMode { Gravity = 0, Radius = 1 };

// How particles relate to the emitter once emitted; the file's `positionType` (0, 1, 2).
enum class ParticlePositionType {
    Free = 0,     // particles stay where they were emitted in the world
    Relative = 1, // particles move with the emitter's parent, not with the emitter
    Grouped = 2,  // particles move with the emitter
};

struct ParticleDefinition {
    // `finishParticleSize` with this value keeps each particle at its start size.
    static constexpr float kSizeKeepsStart = -1;
    // `endRadius` (the file's minRadius) with this value keeps each particle at its start radius.
    static constexpr float kRadiusKeepsStart = -1;
    // `duration` with this value emits until stopped.
    static constexpr float kDurationForever = -1;
    // A file may not ask for more particles than this (memory bound for hostile files).
    static constexpr int kMaxParticlesLimit = 262144;

    int maxParticles = 0;
    float duration = kDurationForever;
    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;

    float angle = 0, angleVariance = 0;       // degrees, 0 = +x, 90 = up
    float lifespan = 0, lifespanVariance = 0; // seconds
    Vec2 sourcePosition;                      // where the file puts the emitter
    Vec2 sourcePositionVariance;              // half-size of the spawn box
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0; // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    bool rotationIsDir = false; // particles turn to face where they move

    // Radius mode.
    float startRadius = 0, startRadiusVariance = 0;         // the file's maxRadius
    float endRadius = 0, endRadiusVariance = 0;             // the file's minRadius
    float rotatePerSecond = 0, rotatePerSecondVariance = 0; // degrees per second

    std::string textureFileName;  // relative to the property list's folder
    std::string textureImageData; // base64 of the (gzip'd) image, used when the file is missing
    std::string configName;
    // The file was made with y pointing down (yCoordFlipped -1): its motion is mirrored top to
    // bottom when drawn; the particles' images stay upright.
    bool yCoordFlipped = false;

    // Particles per second the file implies: maxParticles / lifespan; infinite for lifespan 0
    // (the pool fills at once).
    float emissionRate() const;

    // Reads a property list dictionary. Missing keys keep the defaults above; numbers may be
    // <real>, <integer> or numeric strings. False when `plist` is not a dictionary. The keys of it
    // that are none of the format's go into `unread`, when given.
    static bool fromPlist(const PlistValue& plist, ParticleDefinition& out,
                          std::vector<std::string>* unread = nullptr);
};

} // namespace engine
