// The stored form of the player record: a line of decimal digits with fixed-width fields, scrambled
// byte by byte with a mask that depends on the format version, and the SHA-256 digest of the plain
// line. Five versions exist (106, 107, 110, 201, 203); each appends fields to the one before. The
// game writes 203 (and 110 once, when it migrates a 106 or 107 record) and reads all five.
//
// These are pure functions: no store, no record singleton. The only state touched is the random
// generator handed to encodeLine for the filler digits.
#pragma once

#include "game/data/StoredRecord.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Random48;
}

namespace gillwick::saveformat {

inline constexpr int kVersion106 = 106;
inline constexpr int kVersion107 = 107;
inline constexpr int kVersion110 = 110;
inline constexpr int kVersion201 = 201;
inline constexpr int kVersion203 = 203;
inline constexpr int kCurrentVersion = kVersion203;
inline constexpr int kNoVersion = -1;
// In the order detection tries them.
inline constexpr std::array<int, 5> kVersions = {kVersion106, kVersion107, kVersion110, kVersion201,
                                                 kVersion203};

// The largest bestScore the six-digit field holds; a larger one is stored as this.
inline constexpr int kMaxStoredBestScore = 999999;
inline constexpr int kMaxLineLength = 174;

bool isKnownVersion(int version);
// Length of a line of `version` whose first field is `w`; -1 for an unknown version.
int lineLength(int version, int w);

// XORs every byte with the version's mask, in place; applying it twice restores the text. Digits
// never scramble to a zero byte, and every scrambled digit is printable ASCII.
void scramble(std::string& text, int version);
unsigned char maskByte(int position, int version);

// The digit line of `record` in `version` (any of the five). Draws the two repeated fillers first,
// then each drawn-filler digit in field order, each as random mod 10. Values that do not fit their
// field are stored as the nearest value that does (see the .cpp); none can spill into a neighbour.
std::string encodeLine(const StoredRecord& record, int version, engine::Random48& random);

// The fields of a plain line of `version`, or nothing when the line is not one our writer can have
// produced (wrong length, not digits, a count or value out of its range). Fields the version lacks
// keep their defaults; skin words are renumbered for 110 and 201 and the golden fish is set.
std::optional<StoredRecord> decodeLine(std::string_view line, int version);

// The first version whose unscrambled data has exactly `hash` as digest and reads as a valid line;
// kNoVersion when there is none. `line` (if given) receives the unscrambled line of that version.
int detectFormat(std::string_view data, std::string_view hash, std::string* line = nullptr);

// Digits of a value; 0 has none. Negative values count the digits of their magnitude.
int digitCount(long long value);
// The decimal text of `value` cut to its last `count` characters.
std::string cutByDigits(int value, int count);

// Overwrites the text with '0' characters in a way the compiler cannot drop.
void wipe(std::string& text);

} // namespace gillwick::saveformat
