// What every front end does before the game starts: where the assets and the player's data are.
#pragma once

#include "frontends/CommandLine.h"

#include "engine/io/UserDefault.h"

#include <string>

namespace gillwick {

// The folder holding the binary.
std::string executableFolder();
// Points FileUtils and the key-value store at the folders the options name (or the defaults). For
// reading only, nothing is created and the store is opened read-only. For play, the data folder is
// locked for the rest of the process: false, with `error` saying so, when another process plays on
// it or the assets folder is not there.
bool configureFolders(const Options& options, std::string& error,
                      engine::UserDefault::Access access = engine::UserDefault::Access::ReadWrite);

// Every result screen shows the offer --offer names (none: the rules choose).
void applyOffer(const Options& options);

// What reading the store found that the player should hear of (a damaged store kept aside, the
// backup read), on standard error.
void reportStoreFindings();

// After the background handler: true when the player record was stored; otherwise false, with a
// line on standard error naming the data folder (and why, when the store knows).
bool reportRecordStored(bool stored);

// The desktop's exit dialog was cancelled: the game hears it as a phone's host tells it, at the
// next frame on the main thread.
void tellExitDialogCancelled();

} // namespace gillwick
