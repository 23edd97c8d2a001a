// The particle effects: emitter settings in the Particle Designer format and their textures. A
// texture is either written next to its property list or embedded in it (gzip + base64).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

struct Emitter {
    long maxParticles = 50;
    double duration = -1;
    long emitterType = 0; // 0 gravity, 1 radius
    double angle = 90, angleVariance = 0;
    double lifespan = 1, lifespanVariance = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double startSize = 32, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    Rgba startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    long blendSource = 770, blendDestination = 771;
    // Gravity mode.
    double speed = 0, speedVariance = 0, gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelVariance = 0, tangentialAcceleration = 0,
           tangentialAccelVariance = 0;
    // Radius mode.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
};

struct ParticleEffect {
    std::string plist;       // where the game loads it, relative to the asset root
    std::string textureName; // relative to the plist's folder
    bool embedTexture = false;
    std::vector<unsigned char> (*texture)() = nullptr;
    Emitter emitter;
};

const std::vector<ParticleEffect>& particleEffects();

// The property list text of one effect (with its embedded texture when it has one); empty when
// the texture could not be made.
std::string particlePlist(const ParticleEffect& effect);

bool writeParticles(const std::filesystem::path& out);

} // namespace assetgen
