#include "game/data/SaveFormat.h"

#include "game/data/Sha256.h"

#include "engine/base/Random48.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gillwick::saveformat {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// Bit 31 of a word is a marker bit that no code sets; dropping it keeps the signed decimal
// non-negative, so it fits its ten digits.
constexpr std::uint32_t kStorableWordMask = 0x7FFFFFFFu;
constexpr int kNeverCount = 99;
constexpr int kMaxOfferStep = 8;

// Fixed field offsets after the playCount field, i.e. position - W.
enum Offset {
    kBestScoreAt = 6,
    kFlagsAt = 12,
    kTotalScoreAt = 22,
    kDeathCountsAt = 32,
    kBestReachedAt = 67,
    kLaunchCountAt = 70,
    kTitlePosterAt = 74,
    kCoinCountAt = 76,
    kCoinsAt = 78,
    kSkinWordsAt = 88,
    kHiddenWordAt = 118,
    kLikedAt = 128,
    kRatedAt = 129,
    kNotificationsAt = 130,
    kHiddenCapsulesAt = 131,
    kUptimeCountAt = 133,
    kUptimeAt = 135,
    kWallCountAt = 145,
    kWallTimeAt = 147,
    kSkinCountAt = 157,
    kSkinAt = 158,
    kOfferStepAt = 161,
    kOfferRotationAt = 162,
};
constexpr int kPlayCountAt = 6; // the only field before it whose width is W
constexpr int kBestScoreWidth = 6;
constexpr int kDrawnWidth = 10;
constexpr int kSkinWidth = 3;
constexpr int kDeathWidth = 5;

int fixedLength(int version)
{
    switch (version) {
    case kVersion106: return 12;
    case kVersion107: return 76;
    case kVersion110: return 145;
    case kVersion201: return 161;
    case kVersion203: return 163;
    default: return -1;
    }
}

// Skins 25..31 sat in bits 0..6 of word 1 in 110 and 201; today they are skins 65..71.
constexpr std::uint32_t kOldNumberingBits = 0x7Fu;
constexpr int kOldNumberingShift = 15;
bool usesOldSkinNumbering(int version)
{
    return version == kVersion110 || version == kVersion201;
}

class LineWriter {
public:
    explicit LineWriter(engine::Random48& random) : random_(random) { line_.reserve(kMaxLineLength); }

    int drawDigit() { return random_.nextBelow(10); }

    void zeroPadded(long long value, int width) { padded(std::to_string(value), width, '0'); }
    // Counters keep only their last `width` digits; the dropped digits are lost.
    void lastDigits(int value, int width) { padded(cutByDigits(std::max(value, 0), width), width, '0'); }
    void digit(int value) { line_ += static_cast<char>('0' + value); }
    // The value right-aligned, the free positions all `filler`; a value of 0 writes no digits.
    void repeatedFiller(int value, int width, int filler)
    {
        padded(value == 0 ? std::string() : std::to_string(value), width, static_cast<char>('0' + filler));
    }
    // `count` digits of the value (zero-padded to it) after (width - count) freshly drawn digits.
    void drawnFiller(long long value, int count, int width)
    {
        for (int i = 0; i < width - count; ++i)
            digit(drawDigit());
        if (count > 0) zeroPadded(value, count);
    }
    // A count field and a drawn-filler field for a value that may be "never" (negative).
    void countedOrNever(long long value, int width)
    {
        if (value < 0) {
            zeroPadded(kNeverCount, 2);
            drawnFiller(0, 0, width);
            return;
        }
        int count = digitCount(value);
        zeroPadded(count, 2);
        drawnFiller(value, count, width);
    }

    std::string& line() { return line_; }

private:
    // Every caller fits its value to the field first; the cut only guarantees that a field can
    // never grow past its width.
    void padded(std::string digits, int width, char fill)
    {
        const auto size = static_cast<std::size_t>(width);
        if (digits.size() > size) digits.erase(0, digits.size() - size);
        line_.append(size - digits.size(), fill);
        line_ += digits;
    }

    engine::Random48& random_;
    std::string line_;
};

int clampTo(int value, int low, int high)
{
    return std::clamp(value, low, high);
}
int nonNegative(int value)
{
    return std::max(value, 0);
}
int flag(int value)
{
    return value != 0 ? 1 : 0;
}

long long storableUptime(float uptime)
{
    if (!(uptime >= 0.0f)) return -1; // negative or NaN: never
    if (uptime >= static_cast<float>(kIntMax)) return kIntMax;
    return static_cast<long long>(uptime);
}

class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // The digits at [at, at + width) as a number; width 0 gives 0.
    long long number(int at, int width) const
    {
        long long value = 0;
        for (int i = 0; i < width; ++i)
            value = value * 10 + (line_[static_cast<std::size_t>(at + i)] - '0');
        return value;
    }
    int digit(int at) const { return line_[static_cast<std::size_t>(at)] - '0'; }

    // A number that must fit an int; sets the failure flag otherwise.
    int intAt(int at, int width)
    {
        long long value = number(at, width);
        if (value > kIntMax) ok_ = false;
        return ok_ ? static_cast<int>(value) : 0;
    }
    // The last `count` digits of the field [at, at + width); count above width is a failure.
    int lastDigits(int at, int width, int count)
    {
        if (count < 0 || count > width) {
            ok_ = false;
            return 0;
        }
        return intAt(at + width - count, count);
    }
    // A count field of 2 and its drawn-filler field; "99" reads as -1.
    int countedOrNever(int countAt, int valueAt, int width)
    {
        int count = static_cast<int>(number(countAt, 2));
        if (count == kNeverCount) return -1;
        return lastDigits(valueAt, width, count);
    }

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

private:
    std::string_view line_;
    bool ok_ = true;
};

} // namespace

bool isKnownVersion(int version)
{
    return fixedLength(version) > 0;
}

int lineLength(int version, int w)
{
    int fixed = fixedLength(version);
    return fixed < 0 ? -1 : fixed + w;
}

unsigned char maskByte(int position, int version)
{
    // High nibbles chosen so that a digit (0x30..0x39) lands in 0x20..0x2F or 0x40..0x7F: never
    // zero, never a control character, never above 0x7F. Each version starts the cycle at a
    // different place, so at every position the five versions use five different masks.
    static constexpr unsigned char kHighNibbles[] = {0x10, 0x40, 0x50, 0x60, 0x70};
    struct Rule {
        int phase, multiplier, offset;
    };
    static constexpr Rule kRules[] = {{0, 7, 3}, {1, 5, 9}, {2, 11, 14}, {3, 3, 6}, {4, 13, 1}};
    const auto found = std::find(kVersions.begin(), kVersions.end(), version);
    if (found == kVersions.end()) return 0;
    const Rule& rule = kRules[found - kVersions.begin()];
    unsigned high = kHighNibbles[(position + rule.phase) % 5];
    unsigned low = static_cast<unsigned>(position * rule.multiplier + rule.offset + (position >> 4)) & 0xFu;
    return static_cast<unsigned char>(high | low);
}

void scramble(std::string& text, int version)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] =
            static_cast<char>(static_cast<unsigned char>(text[i]) ^ maskByte(static_cast<int>(i), version));
    }
}

int digitCount(long long value)
{
    int count = 0;
    for (unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
         magnitude != 0; magnitude /= 10) {
        ++count;
    }
    return count;
}

std::string cutByDigits(int value, int count)
{
    std::string text = std::to_string(value);
    if (count >= 0 && text.size() > static_cast<std::size_t>(count)) text.erase(0, text.size() - count);
    return text;
}

std::string encodeLine(const StoredRecord& record, int version, engine::Random48& random)
{
    if (!isKnownVersion(version)) return {};
    LineWriter out(random);
    const int playFiller = out.drawDigit();
    const int bestFiller = out.drawDigit();

    const int playCount = nonNegative(record.playCount);
    const int w = digitCount(playCount) + 1;
    // A best score of a million or more has no room in its six digits; it is kept at the largest
    // value that has, rather than letting its count spill into the fields around it.
    const int bestScore = clampTo(record.bestScore, 0, kMaxStoredBestScore);

    out.zeroPadded(w, 2);
    out.zeroPadded(digitCount(bestScore), 2);
    out.digit(flag(record.soundMuted));
    out.digit(clampTo(record.reservedDigit, 0, 9));
    if (playCount == 0)
        out.digit(0);
    else
        out.repeatedFiller(playCount, w, playFiller);
    out.repeatedFiller(bestScore, kBestScoreWidth, bestFiller);
    if (version == kVersion106) return std::move(out.line());

    out.zeroPadded(record.achievementFlags & kStorableWordMask, 10);
    out.lastDigits(record.totalScore, 10);
    for (int count : record.deathCounts)
        out.lastDigits(count, kDeathWidth);
    out.lastDigits(record.bestReachedCount, 3);
    out.lastDigits(record.launchCount, 4);
    out.zeroPadded(clampTo(record.titlePoster, 0, 99), 2);
    if (version == kVersion107) return std::move(out.line());

    const int coins = nonNegative(record.coins);
    const int coinDigits = std::max(1, digitCount(coins));
    out.zeroPadded(coinDigits, 2);
    out.drawnFiller(coins, coinDigits, kDrawnWidth);
    std::array<std::uint32_t, kSkinWordCount> words = record.unlockedSkinWords;
    if (usesOldSkinNumbering(version)) {
        words[1] = (words[1] & ~kOldNumberingBits) | ((words[2] >> kOldNumberingShift) & kOldNumberingBits);
    }
    for (std::uint32_t word : words)
        out.zeroPadded(word & kStorableWordMask, 10);
    out.zeroPadded(record.hiddenConditionWord & kStorableWordMask, 10);
    out.digit(flag(record.liked));
    out.digit(flag(record.rated));
    out.digit(flag(record.notificationsOn));
    out.zeroPadded(clampTo(record.hiddenCapsuleCount, 0, 99), 2);
    out.countedOrNever(storableUptime(record.giftUptime), kDrawnWidth);
    if (version == kVersion110) return std::move(out.line());

    out.countedOrNever(record.giftWallTime, kDrawnWidth);
    // Outside 0..999 the value names no skin; 0 reads back the same way (random skin mode).
    const int skin = (record.selectedSkin >= 0 && record.selectedSkin <= 999) ? record.selectedSkin : 0;
    const int skinDigits = std::max(1, digitCount(skin));
    out.digit(skinDigits);
    out.drawnFiller(skin, skinDigits, kSkinWidth);
    if (version == kVersion201) return std::move(out.line());

    out.digit(clampTo(record.firstUserOfferStep, 0, kMaxOfferStep));
    out.digit(clampTo(record.offerRotation, 0, 9));
    return std::move(out.line());
}

std::optional<StoredRecord> decodeLine(std::string_view line, int version)
{
    if (!isKnownVersion(version) || line.size() < 2 || line.size() > kMaxLineLength) return std::nullopt;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;

    LineReader in(line);
    const int w = static_cast<int>(in.number(0, 2));
    if (w < 1 || w > 11 || static_cast<int>(line.size()) != lineLength(version, w)) return std::nullopt;

    StoredRecord r;
    const int bestDigits = static_cast<int>(in.number(2, 2));
    r.soundMuted = flag(in.digit(4));
    r.reservedDigit = in.digit(5);
    r.playCount = in.lastDigits(kPlayCountAt, w, w - 1);
    r.bestScore = in.lastDigits(kBestScoreAt + w, kBestScoreWidth, bestDigits);

    if (version >= kVersion107) {
        r.achievementFlags = static_cast<std::uint32_t>(in.intAt(kFlagsAt + w, 10));
        r.totalScore = in.intAt(kTotalScoreAt + w, 10);
        for (int i = 0; i < kDeathCounterCount; ++i) {
            r.deathCounts[static_cast<std::size_t>(i)] =
                in.intAt(kDeathCountsAt + w + i * kDeathWidth, kDeathWidth);
        }
        r.bestReachedCount = in.intAt(kBestReachedAt + w, 3);
        r.launchCount = in.intAt(kLaunchCountAt + w, 4);
        r.titlePoster = in.intAt(kTitlePosterAt + w, 2);
    }
    if (version >= kVersion110) {
        r.coins = in.lastDigits(kCoinsAt + w, kDrawnWidth, static_cast<int>(in.number(kCoinCountAt + w, 2)));
        for (int i = 0; i < kSkinWordCount; ++i) {
            r.unlockedSkinWords[static_cast<std::size_t>(i)] =
                static_cast<std::uint32_t>(in.intAt(kSkinWordsAt + w + 10 * i, 10));
        }
        r.hiddenConditionWord = static_cast<std::uint32_t>(in.intAt(kHiddenWordAt + w, 10));
        r.liked = flag(in.digit(kLikedAt + w));
        r.rated = flag(in.digit(kRatedAt + w));
        r.notificationsOn = flag(in.digit(kNotificationsAt + w));
        r.hiddenCapsuleCount = in.intAt(kHiddenCapsulesAt + w, 2);
        r.giftUptime = static_cast<float>(in.countedOrNever(kUptimeCountAt + w, kUptimeAt + w, kDrawnWidth));
    }
    if (version >= kVersion201) {
        r.giftWallTime = in.countedOrNever(kWallCountAt + w, kWallTimeAt + w, kDrawnWidth);
        r.selectedSkin = in.lastDigits(kSkinAt + w, kSkinWidth, in.digit(kSkinCountAt + w));
    }
    if (version >= kVersion203) {
        r.firstUserOfferStep = in.digit(kOfferStepAt + w);
        r.offerRotation = in.digit(kOfferRotationAt + w);
    }
    if (!in.ok()) return std::nullopt;

    if (version >= kVersion110) {
        if (usesOldSkinNumbering(version)) {
            std::uint32_t stored = r.unlockedSkinWords[1];
            r.unlockedSkinWords[1] = stored & ~kOldNumberingBits;
            r.unlockedSkinWords[2] = 0xE000000u | ((stored & kOldNumberingBits) << kOldNumberingShift);
        }
        r.unlockedSkinWords[2] |= 1u << kGoldenFishWordBit;
    }
    return r;
}

int detectFormat(std::string_view data, std::string_view hash, std::string* line)
{
    if (data.empty() || data.size() > kMaxLineLength || hash.size() != 2 * Sha256::kDigestSize)
        return kNoVersion;
    std::string plain;
    for (int version : kVersions) {
        plain.assign(data);
        scramble(plain, version);
        bool matches = Sha256::hexDigest(plain) == hash && decodeLine(plain, version).has_value();
        if (matches) {
            if (line) *line = plain;
            wipe(plain);
            return version;
        }
    }
    wipe(plain);
    return kNoVersion;
}

void wipe(std::string& text)
{
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = '0';
}

} // namespace gillwick::saveformat
