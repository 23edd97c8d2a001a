#include "engine/io/UserDefault.h"

#include "engine/io/FileUtils.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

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
    return (fs::path(FileUtils::getInstance().getWritablePath()) / kFileName).string();
}

void UserDefault::setFilePath(const std::string& path, Access access)
{
    filePath_ = path;
    access_ = access;
    values_.clear();
    quarantinedPath_.clear();
    loadError_.clear();
    state_ = LoadState::NotLoaded;
    keepFile_ = false;
}

bool UserDefault::quarantine(const std::string& path)
{
    // Keep every broken copy: pick the first free name.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aside, ec) || ec) continue;
        fs::rename(path, aside, ec);
        if (ec) return false;
        quarantinedPath_ = aside;
        return true;
    }
    return false;
}

void UserDefault::refuse(LoadState state, const std::string& why)
{
    state_ = state;
    loadError_ = why;
    keepFile_ = true;
}

namespace {

// The whole file, or the errno that stopped the read (ENOENT: there is no file).
int readWholeFile(const std::string& path, std::string& text)
{
    // Non-blocking so that a pipe in the file's place cannot hang the game; a file ignores it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat info {};
    int error = ::fstat(fd, &info) != 0  ? errno
                : S_ISDIR(info.st_mode)  ? EISDIR
                : !S_ISREG(info.st_mode) ? EINVAL
                                         : 0;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            int error = errno;
            ::close(fd);
            return error;
        }
    }
    ::close(fd);
    return 0;
}

} // namespace

void UserDefault::ensureLoaded()
{
    if (state_ != LoadState::NotLoaded) return;
    const std::string path = filePath();
    std::string text;
    if (int error = readWholeFile(path, text); error != 0) {
        if (error == ENOENT) {
            state_ = LoadState::Missing;
            return;
        }
        // Not "no file": the player's record may be in there. Never write over it.
        refuse(LoadState::Unreadable, "cannot read " + path + ": " + std::strerror(error));
        return;
    }

    auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        if (access_ == Access::ReadOnly) {
            refuse(LoadState::Corrupt, path + " is not a key-value store");
        } else if (quarantine(path)) {
            state_ = LoadState::Corrupt;
            loadError_ = path + " is not a key-value store; moved to " + quarantinedPath_;
        } else {
            refuse(LoadState::Corrupt, path + " is not a key-value store and could not be moved aside");
        }
        return;
    }
    state_ = LoadState::Loaded;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) values_[key] = value.get<std::string>();
    }
}

UserDefault::LoadState UserDefault::loadState()
{
    ensureLoaded();
    return state_;
}

bool UserDefault::isWritable()
{
    ensureLoaded();
    return access_ == Access::ReadWrite && !keepFile_;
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
    return (ec == std::errc() && end == text.data() + text.size() && !text.empty()) ? value : fallback;
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    setStringForKey(key, std::to_string(value));
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback)
{
    std::string text = getStringForKey(key);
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
    if (!isWritable()) return false;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        document[key] = value;
    // Replace invalid UTF-8 rather than fail: a value must never make the store unwritable.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!FileUtils::writeFileAtomically(filePath(), text + "\n")) return false;
    if (storedListener_) storedListener_();
    return true;
}

} // namespace engine
