// A particle emitter read from a Particle Designer property list (or made from a definition in
// code): gravity or radius motion, a finite or endless emission, and three ways for particles to
// relate to the emitter once emitted.
//
// A new system is active: it starts emitting when it enters a running scene. `stopSystem()` ends
// emission and lets the living particles finish; `resetSystem()` drops every particle and starts
// emitting again from the beginning of the duration. The system runs in the node's `update`, so
// pausing the node (or its scene) freezes it.
//
// The file's source position becomes the node's position; emission happens at the node's origin,
// spread over the source-position variance. Colour and emission-rate setters override the file for
// every particle emitted afterwards. A `maxParticles` of 0 gives a system that never emits.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/render/particles/ParticleDefinition.h"
#include "engine/render/particles/ParticleSimulation.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class ParticleSystem : public Node {
public:
    using PositionType = ParticlePositionType;

    // A system from a property list found through FileUtils; null when the file is missing or
    // not a particle dictionary. A texture that cannot be found or decoded leaves the particles
    // as plain coloured squares.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    static RefPtr<ParticleSystem> createWithDefinition(const ParticleDefinition& definition,
                                                       Borrowed<Texture2D> texture = nullptr);

    bool initWithFile(const std::string& plistFile);
    bool initWithDefinition(const ParticleDefinition& definition, Borrowed<Texture2D> texture);

    // Running -----------------------------------------------------------------
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return simulation_.count() == simulation_.capacity(); }
    int getParticleCount() const { return simulation_.count(); }
    // Seconds of emission so far.
    float getElapsed() const { return elapsed_; }
    void update(float dt) override;

    // Settings ----------------------------------------------------------------
    const ParticleDefinition& getDefinition() const { return definition_; }
    // Replaces every setting (and the emission rate with the one the definition implies);
    // living particles are dropped when the capacity or the mode changes.
    void setDefinition(const ParticleDefinition& definition);

    void setTotalParticles(int count);
    int getTotalParticles() const { return simulation_.capacity(); }
    // Particles per second; infinity fills the pool at once.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return emissionRate_; }
    void setDuration(float seconds) { definition_.duration = seconds; }
    float getDuration() const { return definition_.duration; }
    // The file's, until set.
    void setPositionType(PositionType type) { definition_.positionType = type; }
    PositionType getPositionType() const { return definition_.positionType; }

    void setStartColor(const Color4F& c) { definition_.startColor = c; }
    void setStartColorVar(const Color4F& c) { definition_.startColorVariance = c; }
    void setEndColor(const Color4F& c) { definition_.finishColor = c; }
    void setEndColorVar(const Color4F& c) { definition_.finishColorVariance = c; }
    const Color4F& getStartColor() const { return definition_.startColor; }
    const Color4F& getStartColorVar() const { return definition_.startColorVariance; }
    const Color4F& getEndColor() const { return definition_.finishColor; }
    const Color4F& getEndColorVar() const { return definition_.finishColorVariance; }

    void setAngle(float degrees) { definition_.angle = degrees; }
    void setAngleVar(float degrees) { definition_.angleVariance = degrees; }
    void setLife(float seconds) { definition_.lifespan = seconds > 0 ? seconds : 0; }
    void setLifeVar(float seconds) { definition_.lifespanVariance = seconds; }
    void setStartSize(float size) { definition_.startSize = size; }
    void setEndSize(float size) { definition_.finishSize = size; }
    void setPosVar(Vec2 halfSize) { definition_.sourcePositionVariance = halfSize; }
    void setGravity(Vec2 gravity) { definition_.gravity = gravity; }
    void setSpeed(float speed) { definition_.speed = speed; }
    void setSpeedVar(float speed) { definition_.speedVariance = speed; }

    void setBlendFunc(BlendFunc blend) { definition_.blend = blend; }
    BlendFunc getBlendFunc() const { return definition_.blend; }
    void setTexture(Borrowed<Texture2D> texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }

    // Drawing -----------------------------------------------------------------
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    const ParticleSimulation& simulation() const { return simulation_; }

private:
    void emit(float dt);
    Vec2 emissionPoint() const;
    static RefPtr<Texture2D> loadTexture(const ParticleDefinition& definition, const std::string& plistFile);

    ParticleDefinition definition_;
    ParticleSimulation simulation_;
    ParticleRandom random_;
    RefPtr<Texture2D> texture_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;

    AffineTransform parentToWorld_;
    std::vector<Vertex> vertices_; // 4 a particle, sized with the capacity
};

} // namespace engine
