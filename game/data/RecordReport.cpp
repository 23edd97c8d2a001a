/*
 * Turns the stored player record into a JSON report without going through the game's own record
 * object. The report function installs the digest check, fetches the two stored strings, lets
 * SaveFormat find the version and decode the line, then writes the fields out in a fixed order.
 * The two name helpers turn the store's state and source into words for it.
 */
#include "game/data/RecordReport.h"

#include "game/data/AchievementType.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveFormat.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"

#include "engine/io/UserDefault.h"

#include <nlohmann/json.hpp>

namespace gillwick {

namespace {

const char* loadStateName(engine::UserDefault::LoadState state)
{
    using State = engine::UserDefault::LoadState;
    switch (state) {
    case State::NotLoaded: return "not read";
    case State::Missing: return "missing";
    case State::Loaded: return "read";
    case State::Unreadable: return "unreadable";
    case State::Corrupt: return "corrupt";
    }
    // Reached only by a value outside the cases above, so the function returns a string for any
    // input.
    return "unknown";
}

} // namespace

bool storedRecordIsReadable()
{
    const auto state = engine::UserDefault::getInstance().loadState();
    // NotLoaded gives false too, so ask only after the store has been read.
    return state == engine::UserDefault::LoadState::Missing ||
           state == engine::UserDefault::LoadState::Loaded;
}

namespace {

const char* sourceName(engine::UserDefault::Source source)
{
    using Source = engine::UserDefault::Source;
    switch (source) {
    case Source::None: return "none";
    case Source::File: return "file";
    case Source::Backup: return "backup";
    }
    return "unknown";
}

} // namespace

std::string describeStoredRecord(bool raw)
{
    auto& store = engine::UserDefault::getInstance();
    // Must come before the two reads below, so that a file loaded for them is checked against its
    // digest.
    checkRecordOnRead();
    const std::string data = store.getStringForKey(kDataKey);
    const std::string hash = store.getStringForKey(kHashKey);

    std::string line;
    const int format = saveformat::detectFormat(data, hash, &line);
    StoredRecord r;
    // Without a match `line` stays empty and `r` keeps the defaults of StoredRecord.
    if (format != saveformat::kNoVersion) {
        if (auto decoded = saveformat::decodeLine(line, format)) r = *decoded;
    }

    nlohmann::ordered_json out;
    out["store"] = loadStateName(store.loadState());
    if (!store.loadError().empty()) out["storeError"] = store.loadError();
    out["readFrom"] = sourceName(store.source());
    out["format"] = format;
    out["soundMuted"] = r.soundMuted;
    out["reservedDigit"] = r.reservedDigit;
    out["playCount"] = r.playCount;
    out["bestScore"] = r.bestScore;
    out["achievementFlags"] = r.achievementFlags;
    out["totalScore"] = r.totalScore;
    out["deathCounts"] = r.deathCounts;
    out["bestReachedCount"] = r.bestReachedCount;
    out["launchCount"] = r.launchCount;
    out["titlePoster"] = r.titlePoster;
    out["coins"] = r.coins;
    out["unlockedSkinWords"] = r.unlockedSkinWords;
    out["hiddenConditionWord"] = r.hiddenConditionWord;
    out["liked"] = r.liked;
    out["rated"] = r.rated;
    out["notificationsOn"] = r.notificationsOn;
    out["hiddenCapsuleCount"] = r.hiddenCapsuleCount;
    out["giftUptime"] = r.giftUptime;
    out["giftWallTime"] = r.giftWallTime;
    out["selectedSkin"] = r.selectedSkin;
    out["firstUserOfferStep"] = r.firstUserOfferStep;
    out["offerRotation"] = r.offerRotation;

    nlohmann::ordered_json skins = nlohmann::ordered_json::array();
    for (int skin = 0; skin < kSkinIndexCount; ++skin) {
        // SaveFormat.cpp implies 25 skins to a word: skin 65 is then word 65 / 25 = 2, bit 65 % 25
        // = 15.
        auto word = r.unlockedSkinWords[static_cast<std::size_t>(skin / kSkinsPerWord)];
        if (word >> (skin % kSkinsPerWord) & 1u) skins.push_back(skin);
    }
    out["unlockedSkins"] = std::move(skins);
    nlohmann::ordered_json achievements = nlohmann::ordered_json::array();
    for (int i = 0; i < kAchievementTotal; ++i) {
        if (r.achievementFlags >> i & 1u) achievements.push_back(i);
    }
    out["achievements"] = std::move(achievements);

    if (raw) {
        // Null tells "no format matched" apart from an empty text.
        out["line"] =
            format == saveformat::kNoVersion ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(line);
        out["hash"] = hash;
    }
    // The JSON holds its own copy by now, so overwriting `line` leaves the raw output intact.
    saveformat::wipe(line);
    // The stored hash may be any bytes; never let it make the report fail.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace gillwick
