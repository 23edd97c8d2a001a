// The particles of one system, stored field by field so that a frame's update and vertex writing
// are tight loops over plain arrays. Memory is taken only when the capacity or the emitter mode
// changes; emitting, updating and writing allocate nothing.
//
// A particle's position is its displacement `pos` from where it was emitted, in the emitter's
// node space, plus an emission point `start` whose meaning the caller chooses (world point, parent
// point or unused); `writeQuads` maps both to world space with the transform it is given.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/render/particles/ParticleDefinition.h"
#include "engine/render/particles/ParticleRandom.h"

#include <cstddef>
#include <vector>

namespace engine {

// How particle centres reach world space: centre = linear * pos + startMap * start + offset.
struct ParticleTransform {
    float a = 1, b = 0, c = 0, d = 1;     // node-to-world linear part
    float sa = 0, sb = 0, sc = 0, sd = 0; // applied to each particle's start point
    Vec2 offset;
    float mirrorY = 1; // -1 mirrors the displacements (not the quads) top to bottom
};

// Texture corners as they go into the vertices (v = 0 at the top of the image).
struct ParticleTexCoords {
    Vec2 bottomLeft{0, 1}, bottomRight{1, 1}, topLeft{0, 0}, topRight{1, 0};
};

class ParticleSimulation {
public:
    void setCapacity(int capacity);
    int capacity() const { return capacity_; }
    int count() const { return count_; }
    void setMode(ParticleEmitterMode mode);
    ParticleEmitterMode mode() const { return mode_; }
    void clear() { count_ = 0; }

    // Adds up to `n` particles (fewer when the pool is full) from the definition, each at
    // `start`; returns how many were added.
    int emit(const ParticleDefinition& def, int n, Vec2 start, ParticleRandom& random);
    // Ages every particle by `dt`, moves the living ones and drops the dead.
    void update(const ParticleDefinition& def, float dt);

    // Four vertices per particle (bottom-left, bottom-right, top-left, top-right) at `out`,
    // which must hold 4 * count(), in straight colours. `opacity` (0..1) scales every alpha.
    void writeQuads(Vertex* out, const ParticleTransform& transform, const ParticleTexCoords& tex,
                    float opacity) const;

    // The bytes of particle state held for the whole capacity: what a steady frame's update
    // reads and writes (benchmarks set it beside a plain memory copy).
    std::size_t stateBytes() const;

    // Read access for tests and tools.
    Vec2 position(int i) const { return {posX_[i], posY_[i]}; }
    Vec2 start(int i) const { return {startX_[i], startY_[i]}; }
    float size(int i) const { return size_[i]; }
    float rotation(int i) const { return rotation_[i]; }
    float timeToLive(int i) const { return life_[i]; }
    Color4F color(int i) const { return {r_[i], g_[i], b_[i], a_[i]}; }

private:
    void resizeArrays();
    void removeDead();

    int capacity_ = 0;
    int count_ = 0;
    ParticleEmitterMode mode_ = ParticleEmitterMode::Gravity;

    std::vector<float> posX_, posY_, startX_, startY_;
    std::vector<float> r_, g_, b_, a_, dr_, dg_, db_, da_;
    std::vector<float> size_, dSize_, rotation_, dRotation_, life_;
    // Gravity mode: velocity and the two accelerations. Radius mode: angle (radians), angular
    // speed (radians/s), radius and its change per second. One set is allocated at a time.
    std::vector<float> m0_, m1_, m2_, m3_;
};

} // namespace engine
