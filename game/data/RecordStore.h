// The key-value store as the player record's home: a stored file whose record matches its digest
// under no version is damaged, and is kept aside rather than read as a new player.
#pragma once

#include <string>

namespace gillwick {

// Has the store check each file it reads for a record matching its digest (before its first use).
void checkRecordOnRead();

// What the read found that is worth telling: damaged files moved aside or kept, the backup read.
// One line each, without a trailing newline.
std::string storeFindings();

} // namespace gillwick
