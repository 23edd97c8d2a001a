// The stored player record described for people and tools (`gillwick record show`).
#pragma once

#include <string>

namespace gillwick {

// The record held in the key-value store ("DATA" and "HASH"), decoded, as pretty-printed JSON:
// "store" (what reading the store's file found: "missing", "read", "unreadable" or "corrupt", with
// "storeError" saying why for the last two), "readFrom" (where the record shown comes from: "file", "backup"
// when the store's file is damaged or gone and its backup is good, or "none"), "format" (the detected version, or -1), every persistent field
// under its record name with the value a read would take (defaults for fields the format lacks, or for every
// field when the record is missing or ignored), "unlockedSkins" and "achievements" as lists of indices, and
// with `raw` also "line" (the unscrambled digit line, null when no format matched) and "hash" (the stored
// digest text). It only reads the store: nothing is written, and the player record is not touched.
// Open the store read-only for it (UserDefault::Access::ReadOnly) so that a broken file stays put.
std::string describeStoredRecord(bool raw);

// True when the store's file was read, or there is none; false when it is there but could not be
// read or is damaged, so that what a report shows may not be the player's latest record.
bool storedRecordIsReadable();

} // namespace gillwick
