// The stored player record described for people and tools (`gillwick record show`).
#pragma once

#include <string>

namespace gillwick {

// The record held in the key-value store ("DATA" and "HASH"), decoded, as pretty-printed JSON:
// "format" (the detected version, or -1), every persistent field under its record name with the
// value a read would take (defaults for fields the format lacks, or for every field when the record
// is missing or ignored), "unlockedSkins" and "achievements" as lists of indices, and with `raw`
// also "line" (the unscrambled digit line, null when no format matched) and "hash" (the stored
// digest text). It only reads the store: nothing is written, and the player record is not touched.
std::string describeStoredRecord(bool raw);

} // namespace gillwick
