// The asset folders searched for a device screen, chosen by its frame size.
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace gillwick {

// The folders for a frame (device pixels): the first row whose dimension equals the frame's width
// or height wins; any other frame searches only "iphonehd5".
std::vector<std::string> searchPathsForFrameSize(engine::Size frameSize);

} // namespace gillwick
