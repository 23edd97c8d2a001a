// Feeds the player-record reader whatever a stored record could hold.
//
// Input: one mode byte, then the text. The mode's low bits pick a format version; with bit 3 set
// the text is taken as a plain line, scrambled for that version and stored with its true digest,
// so the reader gets past the digest into the field parsing; otherwise the text is stored as it is
// and the rest of the mode byte decides how much of it also serves as "HASH".
#include "game/data/RecordReport.h"
#include "game/data/SaveFormat.h"
#include "game/data/Sha256.h"
#include "game/data/UserInfo.h"

#include "engine/base/Random48.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Clock.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace sf = gillwick::saveformat;

void setUp()
{
    static engine::ManualClock clock(1'700'000'000.0, 5000.0);
    engine::Clock::install(&clock);
    auto folder =
        std::filesystem::temp_directory_path() / ("gillwick-record-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::UserDefault::getInstance().setFilePath((folder / "UserDefault.json").string());
}

// A line the decoder accepted must survive a write and a read unchanged.
void checkRoundTrip(const gillwick::StoredRecord& decoded, int version)
{
    gillwick::StoredRecord expected = decoded;
    expected.firstUserOfferStep = std::min(expected.firstUserOfferStep, 8); // the writer caps it
    engine::Random48 random;
    random.seed(static_cast<long>(decoded.coins));
    std::string line = sf::encodeLine(expected, version, random);
    auto again = sf::decodeLine(line, version);
    if (!again || !(*again == expected)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    if (size == 0) return 0;
    const std::uint8_t mode = bytes[0];
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const int version = sf::kVersions[(mode & 7) % sf::kVersions.size()];

    if (auto decoded = sf::decodeLine(text, version)) checkRoundTrip(*decoded, version);

    auto& store = engine::UserDefault::getInstance();
    if (mode & 8) {
        std::string data = text;
        sf::scramble(data, version);
        store.setStringForKey(gillwick::kDataKey, data);
        store.setStringForKey(gillwick::kHashKey, gillwick::Sha256::hexDigest(text));
    } else {
        const std::size_t split = text.size() * (mode >> 4) / 16;
        store.setStringForKey(gillwick::kDataKey, text.substr(0, split));
        store.setStringForKey(gillwick::kHashKey, text.substr(split));
    }

    gillwick::UserInfo info;
    info.init();
    info.readUserData();
    int hours = 0, minutes = 0;
    info.getRestGiftTime(hours, minutes);
    (void)info.getRandomSkinAmongUnlockedWithoutPrevious();
    (void)info.getRandomSkinAmongLocked();

    auto report = nlohmann::json::parse(gillwick::describeStoredRecord(true), nullptr, false);
    if (report.is_discarded() || !report.contains("format")) std::abort();
    return 0;
}
