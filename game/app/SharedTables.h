// The shared tables live with the player data (game/data/SharedTables.h), below every folder that
// reads them; this name still finds them.
#pragma once

#include "game/data/SharedTables.h"
