// Feeds arbitrary bytes to the string table's reader, then looks every key it read up in each
// language, with the replacements the screens use.
//
// Input: one byte picking the player's language, then the table's text.
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr int kLanguages[] = {gillwick::LanguageCode::English, gillwick::LanguageCode::Chinese,
                              gillwick::LanguageCode::Korean, gillwick::LanguageCode::Japanese, 5};

// The first field of each line after the header: the keys the table should hold.
std::vector<std::string> keysOf(std::string_view text)
{
    std::vector<std::string> keys;
    std::size_t start = text.find('\n');
    while (start != std::string_view::npos && keys.size() < 64) {
        ++start;
        std::size_t end = text.find_first_of("|\n", start);
        keys.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = text.find('\n', start);
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0) return 0;
    auto* table = gillwick::LocalizationManager::getInstance();
    std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    table->loadFromText(text);
    gillwick::UserInfo::getInstance()->language = kLanguages[bytes[0] % std::size(kLanguages)];
    for (const std::string& key : keysOf(text)) {
        std::string plain = table->getLocalizationString(key);
        std::string one = table->getLocalizationStringWithReplace(key, "{0}{00}");
        std::string number = table->getLocalizationStringWithReplace(key, -2147483647 - 1);
        std::string two = table->getLocalizationStringWithReplaceTwo(key, "{00}", "{0}");
        std::string english = table->getLocalizationStringWithEnglish(key);
        // A replacement only ever adds what it was given in place of its placeholder.
        if (one.size() + 2 < plain.size()) __builtin_trap();
    }
    (void)gillwick::currentFontPath();
    return 0;
}
