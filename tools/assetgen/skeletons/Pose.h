// Draws the skeletons' poses with cairo for the contact sheet, from the same rigs and region art
// the generator writes, so the sheet shows what the game will show.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Draws skin `skin` of the skeleton `skeletonName` (its folder below "spines/" as in the skeleton
// list: "fish/basic", "play/zirur", "Vending Machine", ...) in its showcase pose: the setup pose with
// the skin's first colour variant (fish and capsule) or its resting tint (traps). The pose's bounding
// box is centred on (centreX, centreY); `scale` turns skeleton units into cairo units. The cairo
// state is left as it was. Returns false for an unknown skeleton or skin (nothing drawn).
bool drawSkeletonPose(cairo_t* cr, const std::string& skeletonName, const std::string& skin, double centreX,
                      double centreY, double scale);

// Draws one frame of an animation (its pose at `time` seconds) with the skeleton's root at
// (rootX, rootY). Returns false for an unknown skeleton or skin; an unknown animation draws the
// setup pose.
bool drawSkeletonFrame(cairo_t* cr, const std::string& skeletonName, const std::string& skin,
                       const std::string& animation, double time, double rootX, double rootY, double scale);

// Every (skeleton, skin) pair that drawSkeletonPose accepts, skeleton by skeleton in the order of
// the skeleton list, skins in their file order.
std::vector<std::pair<std::string, std::string>> skeletonPoses();

} // namespace assetgen
