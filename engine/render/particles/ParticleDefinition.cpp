/*
 * Turns a parsed property list into a ParticleDefinition, with a default standing in for a value
 * that is absent or unusable. fromPlist fills a local definition through one Reader, which
 * converts values and remembers the keys it was asked for, so the leftovers can be listed at the
 * end. A plist that is not a dictionary makes the load fail; bad numbers inside one do not.
 */
#include "engine/render/particles/ParticleDefinition.h"

#include "engine/io/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// Keeps a reference to the dictionary, so a Reader must not outlive the plist it was made from.
class Reader {
public:
    explicit Reader(const PlistValue& dict) : dict_(dict) {}

    float number(const char* key, float fallback)
    {
        // Noted before the value is looked at, so a known key with a rejected value does not turn
        // up in unread().
        asked_.insert(key);
        const PlistValue& v = dict_[key];
        double d = v.asNumber(fallback);
        // A NaN or an absurd value would poison every particle; keep the default instead.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) return fallback;
        return static_cast<float>(d);
    }
    // The field's current value is the fallback, which makes the initialisers in
    // ParticleDefinition the format's defaults.
    void read(const char* key, float& field) { field = number(key, field); }
    void read(const char* xKey, const char* yKey, Vec2& field)
    {
        field = {number(xKey, field.x), number(yKey, field.y)};
    }
    void readColor(const char* prefix, Color4F& c)
    {
        std::string p(prefix);
        c = {number((p + "Red").c_str(), c.r), number((p + "Green").c_str(), c.g),
             number((p + "Blue").c_str(), c.b), number((p + "Alpha").c_str(), c.a)};
    }
    std::string text(const char* key)
    {
        asked_.insert(key);
        return dict_[key].asString();
    }
    // The file's keys this reader never asked for, in key order.
    std::vector<std::string> unread() const
    {
        std::vector<std::string> keys;
        for (const auto& entry : dict_.dictionary())
            if (!asked_.count(entry.first)) keys.push_back(entry.first);
        return keys;
    }

private:
    const PlistValue& dict_;
    std::set<std::string> asked_;
};

// Accepts a number only when it is exactly one of the factors: 1.5 converts to 1, which compares
// unequal to 1.5 and is refused.
bool isBlendFactor(float v)
{
    // A float outside the unsigned range (or NaN) has no conversion: check before converting.
    if (!(v >= 0 && v <= static_cast<float>(BlendFactor::SrcAlphaSaturate))) return false;
    auto f = static_cast<std::uint32_t>(v);
    if (static_cast<float>(f) != v) return false;
    return f == BlendFactor::Zero || f == BlendFactor::One ||
           (f >= BlendFactor::SrcColor && f <= BlendFactor::SrcAlphaSaturate);
}

} // namespace

float ParticleDefinition::emissionRate() const
{
    // 100 particles living 2 seconds give 50 per second. The test also covers definitions filled
    // by hand, whose lifespan may be negative.
    if (lifespan <= 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(maxParticles) / lifespan;
}

bool ParticleDefinition::fromPlist(const PlistValue& plist, ParticleDefinition& out, std::vector<std::string>* unread)
{
    if (!plist.isDictionary()) return false;
    ParticleDefinition d;
    Reader r(plist);

    float maxParticles = r.number("maxParticles", 0);
    // Clamped while still a float, since converting one beyond int's range is undefined: -5
    // becomes 0 and 1e6 becomes 262144.
    d.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.f, static_cast<float>(kMaxParticlesLimit)));
    r.read("duration", d.duration);
    d.mode = r.number("emitterType", 0) == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    // Values other than 1 and 2 keep the default, Free.
    const float positionType = r.number("positionType", 0);
    if (positionType == 1) d.positionType = ParticlePositionType::Relative;
    if (positionType == 2) d.positionType = ParticlePositionType::Grouped;

    r.read("angle", d.angle);
    r.read("angleVariance", d.angleVariance);
    r.read("particleLifespan", d.lifespan);
    r.read("particleLifespanVariance", d.lifespanVariance);
    d.lifespan = std::max(0.f, d.lifespan);
    r.read("sourcePositionx", "sourcePositiony", d.sourcePosition);
    r.read("sourcePositionVariancex", "sourcePositionVariancey", d.sourcePositionVariance);

    r.read("startParticleSize", d.startSize);
    r.read("startParticleSizeVariance", d.startSizeVariance);
    // Left unclamped because emit compares it exactly with kSizeKeepsStart; raising -1 to 0 would
    // shrink particles to nothing instead of keeping their size.
    r.read("finishParticleSize", d.finishSize);
    r.read("finishParticleSizeVariance", d.finishSizeVariance);

    r.readColor("startColor", d.startColor);
    r.readColor("startColorVariance", d.startColorVariance);
    r.readColor("finishColor", d.finishColor);
    r.readColor("finishColorVariance", d.finishColorVariance);

    r.read("rotationStart", d.rotationStart);
    r.read("rotationStartVariance", d.rotationStartVariance);
    r.read("rotationEnd", d.rotationEnd);
    r.read("rotationEndVariance", d.rotationEndVariance);

    float src = r.number("blendFuncSource", static_cast<float>(d.blend.src));
    float dst = r.number("blendFuncDestination", static_cast<float>(d.blend.dst));
    // Both must pass, otherwise the default pair stays; a good factor is not mixed with a default
    // standing in for a bad one.
    if (isBlendFactor(src) && isBlendFactor(dst)) {
        d.blend = {static_cast<std::uint32_t>(src), static_cast<std::uint32_t>(dst)};
    }

    r.read("gravityx", "gravityy", d.gravity);
    r.read("speed", d.speed);
    r.read("speedVariance", d.speedVariance);
    r.read("radialAcceleration", d.radialAcceleration);
    r.read("radialAccelVariance", d.radialAccelerationVariance);
    r.read("tangentialAcceleration", d.tangentialAcceleration);
    r.read("tangentialAccelVariance", d.tangentialAccelerationVariance);
    d.rotationIsDir = r.number("rotationIsDir", 0) != 0;

    r.read("maxRadius", d.startRadius);
    r.read("maxRadiusVariance", d.startRadiusVariance);
    r.read("minRadius", d.endRadius);
    r.read("minRadiusVariance", d.endRadiusVariance);
    r.read("rotatePerSecond", d.rotatePerSecond);
    r.read("rotatePerSecondVariance", d.rotatePerSecondVariance);

    d.textureFileName = r.text("textureFileName");
    d.textureImageData = r.text("textureImageData");
    d.configName = r.text("configName");
    d.yCoordFlipped = r.number("yCoordFlipped", 1) == -1;
    // Must follow the last read: a key asked for after this point would be reported as unread.
    if (unread) *unread = r.unread();

    out = std::move(d);
    return true;
}

} // namespace engine
