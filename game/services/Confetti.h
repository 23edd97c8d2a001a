// The three-coloured confetti of the game's celebrations (the vending machine, the free gift, the
// popups): three particle systems of one property list, blue, yellow and red.
#pragma once

#include "engine/scene/ParticleSystem.h"

#include <array>

namespace gillwick {

inline constexpr const char* kPopperConfetti =
    "particle/VendingMachinePopper_particle/VendingMachinePopper_particle.plist";
inline constexpr const char* kPartyPopperConfetti = "particle/party_popper_particle/party popper.plist";

// The systems' colours, as start and end colour of each.
inline constexpr std::array<engine::Color4B, 3> kConfettiColors = {
    engine::Color4B{0, 138, 255, 255}, engine::Color4B{251, 217, 60, 255}, engine::Color4B{255, 27, 0, 255}};

using Confetti = std::array<engine::ParticleSystem*, 3>;

// Adds the three systems of `plist` to `parent` at `z`, each at `at` (when given; otherwise where
// the file puts it); a system whose file cannot be read is left null. `running` false stops them
// at once, so they wait for a start.
Confetti addConfetti(engine::Node* parent, const char* plist, int z, const engine::Vec2* at, bool running);

void startConfetti(const Confetti& confetti);
void stopConfetti(const Confetti& confetti);
void setConfettiRate(const Confetti& confetti, float perSecond);

} // namespace gillwick
