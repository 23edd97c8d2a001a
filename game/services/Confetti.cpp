/*
 * Creates three particle systems as one group and then starts, stops or re-rates them together.
 * The group holds plain pointers and no references: the parent keeps the systems alive, so the
 * group must not be used after they have left it.
 */
#include "game/services/Confetti.h"

namespace gillwick {

Confetti addConfetti(engine::Node* parent, const char* plist, int z, const engine::Vec2* at, bool running)
{
    Confetti confetti{};
    if (!parent) return confetti;
    for (std::size_t i = 0; i < confetti.size(); ++i) {
        auto system = engine::ParticleSystem::create(plist);
        // A failed system leaves its slot null and the others are still made; the functions below
        // skip null slots.
        if (!system) continue;
        const engine::Color4F color(kConfettiColors[i]);
        system->setStartColor(color);
        system->setEndColor(color);
        if (at) system->setPosition(*at);
        if (!running) system->stopSystem();
        parent->addChild(system, z);
        confetti[i] = system.get();
    }
    return confetti;
}

void startConfetti(const Confetti& confetti)
{
    for (engine::ParticleSystem* system : confetti)
        if (system) system->resetSystem();
}

void stopConfetti(const Confetti& confetti)
{
    for (engine::ParticleSystem* system : confetti)
        if (system) system->stopSystem();
}

void setConfettiRate(const Confetti& confetti, float perSecond)
{
    for (engine::ParticleSystem* system : confetti)
        if (system) system->setEmissionRate(perSecond);
}

} // namespace gillwick
