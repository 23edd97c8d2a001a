// The skeletons of the run and the screens: capsule, traps and coins, shield, light burst, finger,
// Zirur's eyes, the gift box and the vending machine. Each comes with its region art.
#pragma once

#include "tools/assetgen/skeletons/RigKit.h"

namespace assetgen::play {

RigKit capsule();
RigKit coinTrap();
RigKit shield();
RigKit roundLight();
RigKit finger();
RigKit zirurEyes();
RigKit giftBox();
RigKit vendingMachine();

} // namespace assetgen::play
