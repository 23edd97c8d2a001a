// Writes a rig as Spine 4.2 skeleton JSON: defaults omitted the way the editor omits them, bone
// and slot order kept, curves as absolute Bezier handles.
#pragma once

#include "tools/assetgen/skeletons/Rig.h"

#include <string>

namespace assetgen {

// The JSON text of `rig`; its "hash" is derived from the content, so equal rigs give equal bytes.
std::string spineJson(const rig::Rig& rig);

} // namespace assetgen
