// At start-up the app connects the floors below it to the platform bridge and to each other, so
// that none of them reaches up or sideways: the player record tells the analytics bridge the
// player's level and the sound manager the stored sound switch, and reads the bridge's clocks for
// the free-gift timer; the sound manager asks the bridge whether another application holds the
// audio. Call it before the record or the sound manager is first used; calling it again changes
// nothing. The connections last for the process.
#pragma once

namespace gillwick {

void wireServices();

} // namespace gillwick
