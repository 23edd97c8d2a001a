// `gillwick --headless`: the game with no window at a fixed 1/60 s frame, scripted input, a
// trace and a JSON summary on standard output.
#pragma once

#include "frontends/CommandLine.h"

namespace gillwick {

int runHeadless(const Options& options);

} // namespace gillwick
