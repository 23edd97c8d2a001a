// `gillwick`: the game in an SDL2 window drawn with OpenGL ES 2.
#pragma once

#include "frontends/CommandLine.h"

namespace gillwick {

int runDesktop(const Options& options);

} // namespace gillwick
