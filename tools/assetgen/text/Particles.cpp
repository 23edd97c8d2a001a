/*
 * Turns a built-in table of emitter settings into property list files. The table is built once, on
 * first use; writeParticles walks it, has particlePlist turn each entry into text and writes that
 * text under the output folder. An entry's texture function runs at that point, not when the table
 * is built, and its bytes go either into the property list or into a PNG beside it. A failure
 * marks the whole run as failed, but the remaining effects are still tried.
 */
#include "tools/assetgen/text/Particles.h"

#include "tools/assetgen/text/Encoding.h"
#include "tools/assetgen/text/FileOut.h"
#include "tools/assetgen/text/ParticleTextures.h"
#include "tools/assetgen/text/Plist.h"

#include <cstdio>

namespace assetgen {

namespace {

namespace art = particle_art;

// A setting not assigned here keeps its default from Emitter, so changing a default changes the
// effects that leave it out. No effect touches emitterType, so all of them run in gravity mode.
// The texture lambdas capture nothing, which is what lets them convert to the plain function
// pointer in ParticleEffect.
std::vector<ParticleEffect> makeEffects()
{
    std::vector<ParticleEffect> list;

    // Puffs at take-off and landing; the game tints them with the fish's colour and turns the
    // system to face the centre of the track.
    ParticleEffect jump{"particle/jump/particle_jump.plist",
                        "particle_jump.png",
                        false,
                        [] { return art::softPuff(32); },
                        {}};
    jump.emitter.maxParticles = 60;
    jump.emitter.duration = 0.08;
    jump.emitter.angle = 90;
    // A variance spreads both ways around its value: 90 with 55 covers 35 to 145 degrees, and the
    // lifespan below covers 0.25 to 0.45 seconds. The other effects read the same way.
    jump.emitter.angleVariance = 55;
    jump.emitter.lifespan = 0.35;
    jump.emitter.lifespanVariance = 0.1;
    jump.emitter.sourceVarianceX = 12;
    jump.emitter.sourceVarianceY = 4;
    jump.emitter.startSize = 30;
    jump.emitter.startSizeVariance = 10;
    jump.emitter.finishSize = 6;
    jump.emitter.startColor = {1, 1, 1, 0.9};
    jump.emitter.finishColor = {1, 1, 1, 0};
    jump.emitter.speed = 130;
    jump.emitter.speedVariance = 60;
    // Negative, so it pulls the puffs back towards the emitter. Over a mean life it takes about
    // 150 * 0.35 = 52 off the speed of 130, so they slow down but do not turn round.
    jump.emitter.radialAcceleration = -150;
    list.push_back(jump);

    // A crash: star shards flying out of the hit, hot and bright.
    ParticleEffect crash{"particle/crash/particle_texture.plist",
                         "particle_texture.png",
                         false,
                         [] { return art::starShard(32); },
                         {}};
    crash.emitter.maxParticles = 80;
    crash.emitter.duration = 0.12;
    crash.emitter.angle = 0;
    crash.emitter.angleVariance = 180;
    crash.emitter.lifespan = 0.5;
    crash.emitter.lifespanVariance = 0.15;
    crash.emitter.sourceVarianceX = 6;
    crash.emitter.sourceVarianceY = 6;
    crash.emitter.startSize = 28;
    crash.emitter.startSizeVariance = 8;
    crash.emitter.finishSize = 8;
    crash.emitter.startColor = {1, 0.9, 0.35, 1};
    // Red stays at 1 while green spreads over 0.8 to 1 and blue over 0.25 to 0.45, so the shards
    // differ in shade.
    crash.emitter.startColorVariance = {0, 0.1, 0.1, 0};
    crash.emitter.finishColor = {1, 0.4, 0.1, 0};
    crash.emitter.rotationStartVariance = 180;
    crash.emitter.rotationEnd = 360;
    crash.emitter.rotationEndVariance = 180;
    // As an OpenGL blend factor, 1 keeps all of what is behind and adds the shard to it, so
    // overlapping shards grow brighter.
    crash.emitter.blendDestination = 1;
    crash.emitter.speed = 280;
    crash.emitter.speedVariance = 90;
    crash.emitter.radialAcceleration = -250;
    list.push_back(crash);

    // The bubbles a running fish leaves behind; tinted with its colour by the game.
    ParticleEffect idle{"particle/idle/particle_texture.plist",
                        "particle_texture.png",
                        false,
                        [] { return art::bubble(32); },
                        {}};
    // The crash effect uses the same texture name, which works only because the two property lists
    // lie in different folders; in a shared folder the later PNG would replace the earlier one.
    idle.emitter.maxParticles = 20;
    idle.emitter.duration = 0.3;
    idle.emitter.angle = 180;
    idle.emitter.angleVariance = 20;
    idle.emitter.lifespan = 0.6;
    idle.emitter.lifespanVariance = 0.2;
    idle.emitter.sourceVarianceX = 6;
    idle.emitter.sourceVarianceY = 10;
    idle.emitter.startSize = 16;
    idle.emitter.startSizeVariance = 8;
    // Larger than the start size, so a bubble grows while it fades, on average from 16 to 26.
    idle.emitter.finishSize = 26;
    idle.emitter.finishSizeVariance = 6;
    idle.emitter.startColor = {1, 1, 1, 0.85};
    idle.emitter.finishColor = {1, 1, 1, 0};
    idle.emitter.speed = 45;
    idle.emitter.speedVariance = 15;
    // Positive pulls upwards, against the negative values that make confetti and coins fall.
    idle.emitter.gravityY = 25;
    list.push_back(idle);

    // The golden fish sheds golden sparkles behind it (drawn with premultiplied blending).
    ParticleEffect gold{"particle/GoldFish_particle/goldfish_particle.plist",
                        "goldfish_particle.png",
                        true,
                        [] { return art::goldSparkle(32); },
                        {}};
    gold.emitter.maxParticles = 40;
    gold.emitter.duration = 0.4;
    gold.emitter.angle = 180;
    gold.emitter.angleVariance = 30;
    gold.emitter.lifespan = 0.7;
    gold.emitter.lifespanVariance = 0.2;
    gold.emitter.sourceVarianceX = 10;
    gold.emitter.sourceVarianceY = 14;
    gold.emitter.startSize = 24;
    gold.emitter.startSizeVariance = 8;
    gold.emitter.finishSize = 4;
    gold.emitter.startColor = {1, 0.85, 0.3, 1};
    gold.emitter.startColorVariance = {0, 0.1, 0.1, 0};
    gold.emitter.finishColor = {1, 0.6, 0.1, 0};
    gold.emitter.rotationEnd = 180;
    gold.emitter.rotationEndVariance = 90;
    // With factor 1 the colour is used as it stands, which suits colours already multiplied by
    // their alpha; the default 770 would apply alpha again.
    gold.emitter.blendSource = 1;
    gold.emitter.speed = 60;
    gold.emitter.speedVariance = 30;
    list.push_back(gold);

    // Twinkles round the golden fish while it is selected on the collection screens.
    ParticleEffect twinkle{"particle/GoldFish_particle/goldfish_twinkle.plist",
                           "goldfish_twinkle.png",
                           true,
                           [] { return art::goldSparkle(48); },
                           {}};
    twinkle.emitter.maxParticles = 12;
    // In this format -1 means no end: the emitter runs until it is stopped.
    twinkle.emitter.duration = -1;
    twinkle.emitter.angle = 90;
    twinkle.emitter.angleVariance = 180;
    twinkle.emitter.lifespan = 1.0;
    twinkle.emitter.lifespanVariance = 0.4;
    // Sparkles appear in a box of 180 by 140 around the node. The mean speed is left at 0, so they
    // stay close to where they appear.
    twinkle.emitter.sourceVarianceX = 90;
    twinkle.emitter.sourceVarianceY = 70;
    twinkle.emitter.startSize = 34;
    twinkle.emitter.startSizeVariance = 12;
    twinkle.emitter.finishSize = 0;
    twinkle.emitter.startColor = {1, 0.95, 0.65, 1};
    twinkle.emitter.finishColor = {1, 0.8, 0.25, 0};
    twinkle.emitter.rotationEnd = 90;
    twinkle.emitter.rotationEndVariance = 45;
    twinkle.emitter.blendSource = 1;
    twinkle.emitter.speedVariance = 10;
    twinkle.emitter.gravityY = 20;
    list.push_back(twinkle);

    // Confetti falling from above the screen; the game picks each system's colour (and, for the
    // draw, the rate).
    ParticleEffect confetti{"particle/VendingMachinePopper_particle/VendingMachinePopper_particle.plist",
                            "confetti.png",
                            true,
                            [] { return art::confetti(16, 24); },
                            {}};
    confetti.emitter.maxParticles = 60;
    confetti.emitter.duration = -1;
    confetti.emitter.angle = 270;
    confetti.emitter.angleVariance = 15;
    confetti.emitter.lifespan = 4.0;
    confetti.emitter.lifespanVariance = 0.5;
    confetti.emitter.sourceVarianceX = 340;
    confetti.emitter.sourceVarianceY = 20;
    confetti.emitter.startSize = 22;
    confetti.emitter.startSizeVariance = 6;
    // In this format -1 keeps a piece at the size it started with. No finish colour is set either,
    // so a piece does not fade but vanishes when its life ends.
    confetti.emitter.finishSize = -1;
    confetti.emitter.rotationStartVariance = 180;
    confetti.emitter.rotationEnd = 0;
    // The end angle lies within two full turns either way, so pieces spin in both directions and
    // at different rates.
    confetti.emitter.rotationEndVariance = 720;
    confetti.emitter.speed = 220;
    confetti.emitter.speedVariance = 60;
    // A mean piece falls about 220 * 4 + 80 * 4 * 4 / 2 = 1520 units in its life; lifespan, speed
    // and gravity together decide how far down it gets.
    confetti.emitter.gravityY = -80;
    confetti.emitter.tangentialAccelVariance = 30;
    list.push_back(confetti);

    // Party poppers: one burst of streamers from the middle of the screen.
    ParticleEffect popper{"particle/party_popper_particle/party popper.plist",
                          "party popper.png",
                          true,
                          [] { return art::streamer(32, 16); },
                          {}};
    popper.emitter.maxParticles = 600;
    popper.emitter.duration = 0.15;
    popper.emitter.angle = 90;
    popper.emitter.angleVariance = 45;
    popper.emitter.lifespan = 2.0;
    popper.emitter.lifespanVariance = 0.5;
    popper.emitter.sourceVarianceX = 20;
    popper.emitter.sourceVarianceY = 10;
    popper.emitter.startSize = 24;
    popper.emitter.startSizeVariance = 8;
    popper.emitter.finishSize = -1;
    popper.emitter.rotationStartVariance = 180;
    popper.emitter.rotationEndVariance = 900;
    popper.emitter.speed = 700;
    popper.emitter.speedVariance = 200;
    // At 700 straight up, a streamer stops rising after 700 / 900 = 0.78 seconds, well within the
    // shortest life of 1.5, so the burst goes up and then falls back.
    popper.emitter.gravityY = -900;
    list.push_back(popper);

    // The coin rain: coins tumbling down from above the top edge. The game sets the rate by tier;
    // the pool bounds how many are on screen.
    ParticleEffect coins{"particle/coin_rain_particle/coin_particle.plist",
                         "coin_particle.png",
                         false,
                         [] { return art::coin(64); },
                         {}};
    coins.emitter.maxParticles = 600;
    coins.emitter.duration = 0.2;
    coins.emitter.angle = 270;
    coins.emitter.angleVariance = 8;
    coins.emitter.lifespan = 1.6;
    coins.emitter.lifespanVariance = 0.3;
    coins.emitter.sourceVarianceX = 320;
    coins.emitter.sourceVarianceY = 60;
    coins.emitter.startSize = 48;
    coins.emitter.startSizeVariance = 12;
    coins.emitter.finishSize = -1;
    coins.emitter.rotationStartVariance = 180;
    coins.emitter.rotationEndVariance = 360;
    coins.emitter.speed = 300;
    coins.emitter.speedVariance = 100;
    // Starting downwards at 300, a mean coin falls about 300 * 1.6 + 900 * 1.6 * 1.6 / 2 = 1632
    // units before its life ends.
    coins.emitter.gravityY = -900;
    list.push_back(coins);
    return list;
}

void putColor(PlistDict& d, const std::string& prefix, const Rgba& c)
{
    // The prefix "startColor" gives the keys startColorRed, startColorGreen and so on.
    d[prefix + "Red"] = c.r;
    d[prefix + "Green"] = c.g;
    d[prefix + "Blue"] = c.b;
    d[prefix + "Alpha"] = c.a;
}

std::string configName(const std::string& plist)
{
    // "particle/party_popper_particle/party popper.plist" becomes "party popper". Without a slash
    // the name starts at 0, and without a dot rfind gives npos, which keeps the whole name.
    const std::size_t slash = plist.rfind('/');
    const std::string file = plist.substr(slash == std::string::npos ? 0 : slash + 1);
    return file.substr(0, file.rfind('.'));
}

} // namespace

const std::vector<ParticleEffect>& particleEffects()
{
    static const std::vector<ParticleEffect> effects = makeEffects();
    return effects;
}

std::string particlePlist(const ParticleEffect& effect)
{
    const Emitter& e = effect.emitter;
    PlistDict d;
    d["configName"] = configName(effect.plist);
    // Counts, modes and blend factors are wrapped as PlistInteger; the other numbers go in as
    // doubles.
    d["maxParticles"] = PlistInteger{e.maxParticles};
    d["duration"] = e.duration;
    d["emitterType"] = PlistInteger{e.emitterType};
    d["angle"] = e.angle;
    d["angleVariance"] = e.angleVariance;
    d["particleLifespan"] = e.lifespan;
    d["particleLifespanVariance"] = e.lifespanVariance;
    // The game places every system itself, so the emitter sits at the node's origin.
    d["sourcePositionx"] = 0.0;
    d["sourcePositiony"] = 0.0;
    d["sourcePositionVariancex"] = e.sourceVarianceX;
    d["sourcePositionVariancey"] = e.sourceVarianceY;
    d["startParticleSize"] = e.startSize;
    d["startParticleSizeVariance"] = e.startSizeVariance;
    d["finishParticleSize"] = e.finishSize;
    d["finishParticleSizeVariance"] = e.finishSizeVariance;
    putColor(d, "startColor", e.startColor);
    putColor(d, "startColorVariance", e.startColorVariance);
    putColor(d, "finishColor", e.finishColor);
    putColor(d, "finishColorVariance", e.finishColorVariance);
    d["rotationStart"] = e.rotationStart;
    d["rotationStartVariance"] = e.rotationStartVariance;
    d["rotationEnd"] = e.rotationEnd;
    d["rotationEndVariance"] = e.rotationEndVariance;
    d["blendFuncSource"] = PlistInteger{e.blendSource};
    d["blendFuncDestination"] = PlistInteger{e.blendDestination};
    d["speed"] = e.speed;
    d["speedVariance"] = e.speedVariance;
    d["gravityx"] = e.gravityX;
    d["gravityy"] = e.gravityY;
    d["radialAcceleration"] = e.radialAcceleration;
    d["radialAccelVariance"] = e.radialAccelVariance;
    d["tangentialAcceleration"] = e.tangentialAcceleration;
    d["tangentialAccelVariance"] = e.tangentialAccelVariance;
    d["maxRadius"] = e.maxRadius;
    d["maxRadiusVariance"] = e.maxRadiusVariance;
    d["minRadius"] = e.minRadius;
    d["minRadiusVariance"] = e.minRadiusVariance;
    d["rotatePerSecond"] = e.rotatePerSecond;
    d["rotatePerSecondVariance"] = e.rotatePerSecondVariance;
    d["textureFileName"] = effect.textureName;
    if (effect.embedTexture) {
        const std::vector<unsigned char> gz = gzipBytes(effect.texture());
        // The empty text tells writeParticles to report this effect and write no file for it.
        if (gz.empty()) return {};
        d["textureImageData"] = base64(gz);
    }
    return formatPlist(d);
}

bool writeParticles(const std::filesystem::path& out)
{
    bool ok = true;
    for (const ParticleEffect& effect : particleEffects()) {
        const std::string text = particlePlist(effect);
        if (text.empty()) {
            std::fprintf(stderr, "assetgen: %s: could not make its texture\n", effect.plist.c_str());
            ok = false;
            continue;
        }
        // The write comes before && so that an earlier failure does not skip it.
        ok = writeTextFile(out / effect.plist, text) && ok;
        if (!effect.embedTexture) {
            const std::vector<unsigned char> png = effect.texture();
            // For the jump effect this is particle/jump/particle_jump.png under out, the name that
            // textureFileName gives relative to the property list.
            const std::filesystem::path at = (out / effect.plist).parent_path() / effect.textureName;
            // An empty PNG counts as a failure and no image is written; the property list has
            // already been handled by then.
            ok = !png.empty() && writeTextFile(at, {reinterpret_cast<const char*>(png.data()), png.size()}) &&
                 ok;
        }
    }
    return ok;
}

} // namespace assetgen
