/*
 * Holds settings as strings in memory and stores them as one JSON object. Getters and setters go
 * through ensureLoaded(), which reads the file once; setters change just the map, so nothing
 * reaches the disk until flush(). Integers and booleans are kept as text and converted on reading,
 * with the fallback for text that does not convert.
 */
#include "engine/io/UserDefault.h"

#include "engine/io/FileUtils.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

UserDefault& UserDefault::getInstance()
{
    static UserDefault instance;
    return instance;
}

std::string UserDefault::filePath() const
{
    if (!filePath_.empty()) return filePath_;
    // Worked out on each call, so the default follows a later change of the writable folder.
    return (fs::path(FileUtils::getInstance().getWritablePath()) / kFileName).string();
}

void UserDefault::setFilePath(const std::string& path)
{
    filePath_ = path;
    values_.clear();
    quarantinedPath_.clear();
    loaded_ = false;
}

void UserDefault::quarantine(const std::string& path)
{
    // Keep every broken copy: pick the first free name.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".unreadable-" + std::to_string(n);
        std::error_code ec;
        // If ".unreadable-1" exists, the file goes to ".unreadable-2", so an earlier copy is not
        // overwritten.
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (!ec) quarantinedPath_ = aside;
        return;
    }
}

void UserDefault::ensureLoaded()
{
    if (loaded_) return;
    // Set before reading, so a missing or broken file is not tried again on every access.
    loaded_ = true;
    std::string path = filePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();

    auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Covers text that fails to parse, an empty file, and valid JSON of another shape, such as an
    // array.
    if (!parsed.is_object()) {
        quarantine(path);
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        // Values of other types are not loaded, and since flush() rewrites the file from the map,
        // they are gone from it after the next flush.
        if (value.is_string()) values_[key] = value.get<std::string>();
    }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback)
{
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    ensureLoaded();
    values_[key] = value;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback)
{
    std::string text = getStringForKey(key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be an integer that fits an int: "42" gives 42, while "42x" and
    // "99999999999" give the fallback.
    return (ec == std::errc() && end == text.data() + text.size() && !text.empty()) ? value : fallback;
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    setStringForKey(key, std::to_string(value));
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback)
{
    std::string text = getStringForKey(key);
    // Just the two spellings written by setBoolForKey() count; "1" gives the fallback.
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    setStringForKey(key, value ? "true" : "false");
}

bool UserDefault::flush()
{
    // Without this, a flush before any read would replace the stored values with an empty object.
    ensureLoaded();
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    // Replace invalid UTF-8 rather than fail: a value must never make the store unwritable.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return FileUtils::writeFileAtomically(filePath(), text + "\n");
}

} // namespace engine
