// What every front end does before the game starts: where the assets and the player's data are.
#pragma once

#include "frontends/CommandLine.h"

#include <string>

namespace gillwick {

// The folder holding the binary.
std::string executableFolder();
// Points FileUtils and the key-value store at the folders the options name (or the defaults).
void configureFolders(const Options& options);

} // namespace gillwick
