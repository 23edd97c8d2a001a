#include "game/bridge/NotificationX.h"

namespace gillwick {

// The reminder schedule reads the player record; until it is built, no reminder is handed over.
void NotificationX::registerAllLocalNotifications() {}

} // namespace gillwick
