/*
 * Ties the key-value store to the record format: one function gives the store a check that turns a
 * digest mismatch into a reason text, the other turns the store's damage list and read source into
 * lines for a person.
 */
#include "game/data/RecordStore.h"

#include "game/data/SaveFormat.h"
#include "game/data/UserInfo.h"

#include "engine/io/UserDefault.h"

namespace gillwick {

void checkRecordOnRead()
{
    engine::UserDefault::getInstance().setContentCheck([](const engine::UserDefault::Values& values) {
        auto field = [&values](const char* key) {
            auto it = values.find(key);
            return it == values.end() ? std::string() : it->second;
        };
        const std::string data = field(kDataKey);
        const std::string hash = field(kHashKey);
        // Both must be empty to pass: data without a hash, or a hash without data, goes on to
        // detectFormat, which rejects it. An empty result means the content is accepted.
        if (data.empty() && hash.empty()) return std::string(); // no record stored yet
        if (saveformat::detectFormat(data, hash) == saveformat::kNoVersion)
            return std::string("the player record does not match its digest");
        return std::string();
    });
}

std::string storeFindings()
{
    auto& store = engine::UserDefault::getInstance();
    std::string lines;
    auto add = [&lines](const std::string& line) {
        if (!lines.empty()) lines += '\n';
        lines += line;
    };
    for (const auto& damage : store.damagedFiles()) {
        add("the store is damaged (" + damage.why + "); " +
            (damage.movedTo.empty() ? "it is kept where it is" : "it is kept as " + damage.movedTo));
    }
    if (store.source() == engine::UserDefault::Source::Backup)
        add("the player record was read from the backup " + store.backupPath());
    return lines;
}

} // namespace gillwick
