// The fish skeletons: a family's play skeleton (every animation of the run, per colour variant), its
// idle skeleton for the collection screens, and the random entry's idle skeleton.
#pragma once

#include "tools/assetgen/skeletons/Rig.h"
#include "tools/assetgen/skeletons/SkeletonTable.h"

namespace assetgen::fish {

rig::Rig playRig(Family family);
rig::Rig idleRig(Family family);
rig::Rig randomIdleRig();

} // namespace assetgen::fish
