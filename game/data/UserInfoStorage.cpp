// Storing and reading the player record through the key-value store.
#include "game/data/UserInfo.h"

#include "game/data/RecordStore.h"
#include "game/data/SaveFormat.h"
#include "game/data/Sha256.h"

#include "engine/base/Random48.h"
#include "engine/core/Trace.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Clock.h"

#include <algorithm>

namespace gillwick {

namespace sf = saveformat;

namespace {
constexpr int kNewPlayerUserLevel = 1;
constexpr std::size_t kTracedDigestLength = 16;
} // namespace

// A zero or negative length gives the hash of an empty input.
std::string UserInfo::getHashValue(const unsigned char* bytes, int length)
{
    return Sha256::toHex(Sha256::digest(bytes, length > 0 ? static_cast<std::size_t>(length) : 0));
}

std::string UserInfo::cutByDigits(int value, int count)
{
    return sf::cutByDigits(value, count);
}

int UserInfo::getUserDataFormat() const
{
    auto& store = engine::UserDefault::getInstance();
    return sf::detectFormat(store.getStringForKey(kDataKey), store.getStringForKey(kHashKey));
}

// Loads the record, if there is one, with the reader for the format found. Formats up to 110 mark
// the player as first-time and report level 1 before their data is merged; 201 and 203 mark the
// tutorial as seen instead.
void UserInfo::readUserData()
{
    auto& store = engine::UserDefault::getInstance();
    checkRecordOnRead();
    const auto state = store.loadState();
    for (const auto& damage : store.damagedFiles())
        engine::Trace::emit("damaged", {{"file", damage.file}, {"movedTo", damage.movedTo}, {"why", damage.why}});
    if (store.source() == engine::UserDefault::Source::Backup)
        engine::Trace::emit("backup", {{"file", store.backupPath()}});
    // A damaged store with no good backup: the player is not new, only their record is lost.
    const bool lost = state == engine::UserDefault::LoadState::Corrupt &&
                      store.source() != engine::UserDefault::Source::Backup;
    if (store.getStringForKey(kDataKey).empty() && !lost) {
        firstTimeUser = true;
        tellUserLevel(kNewPlayerUserLevel);
        return;
    }
    const int format = getUserDataFormat();
    switch (format) {
    case sf::kVersion106:
    case sf::kVersion107:
        firstTimeUser = true;
        tellUserLevel(kNewPlayerUserLevel);
        readUserDataVersion(format);
        // Writes the merged record back at once in format 110, so that after a successful save the
        // next read takes the kVersion110 branch.
        saveUserDataVersion110();
        break;
    case sf::kVersion110:
        firstTimeUser = true;
        tellUserLevel(kNewPlayerUserLevel);
        readUserDataVersion110();
        break;
    case sf::kVersion201:
        tutorialSeen = true;
        readUserDataVersion201();
        break;
    case sf::kVersion203:
        tutorialSeen = true;
        readUserDataVersion203();
        break;
    default:
        // An edited or damaged record: start as a new player, but one who has seen the game.
        break;
    }
}

void UserInfo::readUserDataVersion106()
{
    readUserDataVersion(sf::kVersion106);
}
void UserInfo::readUserDataVersion107()
{
    readUserDataVersion(sf::kVersion107);
}
void UserInfo::readUserDataVersion110()
{
    readUserDataVersion(sf::kVersion110);
}
void UserInfo::readUserDataVersion201()
{
    readUserDataVersion(sf::kVersion201);
}
void UserInfo::readUserDataVersion203()
{
    readUserDataVersion(sf::kVersion203);
}

// Undoes the scrambling with the same call the save applies, then checks the hash of the plain
// line before decoding it. When the hash differs or decodeLine gives nothing, the live record
// keeps the values it had.
void UserInfo::readUserDataVersion(int version)
{
    auto& store = engine::UserDefault::getInstance();
    std::string line = store.getStringForKey(kDataKey);
    sf::scramble(line, version);
    std::optional<StoredRecord> stored;
    if (Sha256::hexDigest(line) == store.getStringForKey(kHashKey)) stored = sf::decodeLine(line, version);
    sf::wipe(line);
    if (stored) mergeStoredRecord(*stored, version);
}

// Each early return ends the fields taken from an older format and leaves the later ones as they
// are. Counters such as coins and totalScore are added to the live values: 30 live and 100 stored
// coins give 130, so merging the same record twice would count the stored amounts twice.
void UserInfo::mergeStoredRecord(const StoredRecord& stored, int version)
{
    soundMuted = stored.soundMuted;
    tellSoundMutedRead(soundMuted != 0);
    reservedDigit = stored.reservedDigit;
    playCount = stored.playCount;
    if (stored.bestScore >= bestScore) bestScore = stored.bestScore;
    if (version < sf::kVersion107) return;

    // The flags first: the counters' achievement tests below then find them already set, so a
    // read queues no banner for what was stored.
    achievementFlags = stored.achievementFlags;
    totalScore += stored.totalScore;
    for (int i = 0; i < kDeathCounterCount; ++i)
        addToDeathCount(kFirstDeathCounter + i, stored.deathCounts[i]);
    bestReachedCount += stored.bestReachedCount;
    increaseRunCount(stored.launchCount);
    // Set after the counters, because an achievement they unlock may fill titlePoster; the stored
    // choice then replaces it, and a negative one becomes 0.
    titlePoster = std::max(stored.titlePoster, 0);
    if (version < sf::kVersion110) return;

    coins += stored.coins;
    unlockedSkinWords = stored.unlockedSkinWords; // renumbered and with the golden fish already
    // Must come before setLiked, which may add bit 0 to this word; the other way round, the stored
    // word could erase that bit.
    hiddenConditionWord = stored.hiddenConditionWord;
    setLiked(stored.liked);
    rated = stored.rated;
    notificationsOn = stored.notificationsOn;
    hiddenCapsuleCount += stored.hiddenCapsuleCount;
    giftUptime = stored.giftUptime;
    if (version < sf::kVersion201) return;

    giftWallTime = stored.giftWallTime;
    selectedSkin = stored.selectedSkin;
    // Needs the skin words assigned above. A save writes 0 for random mode, and a selection that
    // is locked or out of range falls back to random mode too.
    if (selectedSkin == 0 || isLockedSkin(selectedSkin - 1)) {
        randomSkinMode = true;
        selectedSkin = 0;
    }
    if (version < sf::kVersion203) return;

    firstUserOfferStep = stored.firstUserOfferStep;
    offerRotation = stored.offerRotation;
}

bool UserInfo::saveUserData()
{
    return saveUserDataVersion203();
}
// Saving reseeds the shared random generator from the clock. This variant puts the generator back
// as it was, so that storing progress leaves the numbers drawn afterwards unchanged.
bool UserInfo::storeProgress()
{
    auto& random = engine::Random48::getInstance();
    const std::uint64_t state = random.state();
    const bool written = saveUserData();
    random.restore(state);
    return written;
}
bool UserInfo::saveUserDataVersion110()
{
    return saveUserDataVersion(sf::kVersion110);
}
bool UserInfo::saveUserDataVersion203()
{
    return saveUserDataVersion(sf::kVersion203);
}

// Encodes the record to a plain line, scrambles a copy of it and hashes the plain one. Data and
// hash must be stored as a pair from the same line, since a read rejects data whose hash does not
// match. Returns whether the flush succeeded.
bool UserInfo::saveUserDataVersion(int version)
{
    auto& random = engine::Random48::getInstance();
    random.seed(static_cast<long>(engine::Clock::get().wallSeconds()));
    // Changes the live field too, not just the stored copy. From format 201 on, mergeStoredRecord
    // turns this 0 back into random mode.
    if (randomSkinMode) selectedSkin = 0;

    std::string line = sf::encodeLine(toStoredRecord(), version, random);
    std::string data = line;
    sf::scramble(data, version);
    std::string hash = Sha256::hexDigest(line);

    // The digest names what a store writes, announced before and told after: a reader of the
    // trace can say which store the file holds, even when the process ends in between.
    std::string digest = hash.substr(0, kTracedDigestLength);
    engine::Trace::emit("saving", {{"digest", digest}});
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey(kDataKey, data);
    store.setStringForKey(kHashKey, hash);
    const bool written = store.flush();
    engine::Trace::emit("save", {{"stored", written ? "yes" : "no"},
                                 {"version", version},
                                 {"digest", digest},
                                 {"coins", static_cast<int>(coins)},
                                 {"bestScore", static_cast<int>(bestScore)},
                                 {"playCount", playCount},
                                 {"skins", getNumberOfUnlockedSkin()}});
    // Wiping comes last because the store calls and the trace above still use these strings.
    sf::wipe(line);
    sf::wipe(data);
    sf::wipe(hash);
    sf::wipe(digest);
    return written;
}

} // namespace gillwick
