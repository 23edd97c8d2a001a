/*
 * Keeps string pairs in memory and stores them as a JSON object in a file with a backup beside it.
 * Nothing is read until first use, when ensureLoaded tries the main file and turns to the backup
 * if that is missing or damaged. What the load found also governs writing: a main file that could
 * not be read or moved aside is not overwritten. Setters change memory only, and flush writes the
 * main file and then the backup.
 */
#include "engine/io/UserDefault.h"

#include "engine/io/FileUtils.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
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
    // An empty path stands for the default name in the writable folder.
    if (!filePath_.empty()) return filePath_;
    return (fs::path(FileUtils::getInstance().getWritablePath()) / kFileName).string();
}

void UserDefault::setFilePath(const std::string& path, Access access)
{
    filePath_ = path;
    access_ = access;
    // Drops all values, including changes not yet flushed, and goes back to NotLoaded so that the
    // next access reads the new path. The content check and the listener are kept.
    values_.clear();
    damaged_.clear();
    loadError_.clear();
    writeError_.clear();
    state_ = LoadState::NotLoaded;
    source_ = Source::None;
    keepFile_ = false;
    keepBackup_ = false;
}

void UserDefault::refuse(LoadState state, const std::string& why)
{
    state_ = state;
    loadError_ = why;
    // Makes isWritable false until setFilePath is called; flush then reports the error kept here.
    keepFile_ = true;
}

namespace {

// Local time, or an empty text when it cannot be worked out; setAside's numbering still finds free
// names then.
std::string dateAndTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames only onto a name that is free, so that no damaged copy ever replaces another.
bool renameToFreeName(const std::string& from, const std::string& to, bool& taken)
{
    // Tells a name in use, where another is worth trying, from a rename that failed for another
    // reason.
    taken = false;
#ifdef RENAME_NOREPLACE
    // Checks and renames in one step, so nothing can take the name in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    // These two codes mean the kernel or file system lacks this kind of rename, so the check below
    // is used instead; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // No such rename here: the data folder's lock keeps anyone else from taking the name meanwhile.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        taken = true;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

bool UserDefault::setAside(const std::string& path, const std::string& why)
{
    const std::string stem = path + kDamagedMark + dateAndTime();
    // Two files damaged within the same second share a stem, so the second gets "-2", the third
    // "-3", up to "-999".
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = false;
        if (renameToFreeName(path, aside, taken)) {
            damaged_.push_back({path, aside, why});
            return true;
        }
        // A failure such as a missing permission would meet the other names as well.
        if (!taken) break;
    }
    // An empty new name records that the damaged file is still where it was.
    damaged_.push_back({path, "", why});
    return false;
}

UserDefault::FileRead UserDefault::readFile(const std::string& path, Values& into, std::string& why) const
{
    std::string text;
    if (int error = FileUtils::readRegularFile(path, text); error != 0) {
        if (error == ENOENT) return FileRead::Missing;
        why = "cannot read " + path + ": " + std::strerror(error);
        return FileRead::Unreadable;
    }
    // Without exceptions, malformed text gives a discarded value, which is not an object; the next
    // test therefore catches both broken JSON and JSON of another shape.
    auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        why = path + " is not a key-value store";
        return FileRead::Damaged;
    }
    Values values;
    for (const auto& [key, value] : parsed.items()) {
        // The setters store text only, so a member of another type is skipped rather than taken as
        // damage.
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    if (contentCheck_) {
        if (std::string wrong = contentCheck_(values); !wrong.empty()) {
            why = path + ": " + wrong;
            return FileRead::Damaged;
        }
    }
    // Reached only when everything has passed, so a failed read leaves `into` untouched.
    into = std::move(values);
    return FileRead::Read;
}

void UserDefault::ensureLoaded()
{
    // Each case below moves the state on, so a path is loaded once. A content check must be in
    // place before this first access to have a say.
    if (state_ != LoadState::NotLoaded) return;
    const std::string path = filePath();
    std::string why;
    switch (readFile(path, values_, why)) {
    case FileRead::Read:
        state_ = LoadState::Loaded;
        source_ = Source::File;
        return;
    case FileRead::Unreadable:
        // Not "no file": the player's record may be in there. Never write over it.
        refuse(LoadState::Unreadable, why);
        return;
    case FileRead::Missing:
        // Gone after a damaged store was moved aside and before the next store: the backup holds it.
        state_ = LoadState::Missing;
        readBackup();
        return;
    case FileRead::Damaged:
        state_ = LoadState::Corrupt;
        loadError_ = why;
        // Read-only access leaves the damaged file in place and merely records it.
        if (access_ == Access::ReadOnly) {
            damaged_.push_back({path, "", why});
        } else if (!setAside(path, why)) {
            refuse(LoadState::Corrupt, why + "; it could not be moved aside");
        }
        // Done even if the move failed: the backup's values can still be read, although flush will
        // refuse.
        readBackup();
        return;
    }
}

void UserDefault::readBackup()
{
    const std::string path = backupPath();
    Values values;
    std::string why;
    switch (readFile(path, values, why)) {
    case FileRead::Read:
        values_ = std::move(values);
        // state_ keeps telling what became of the main file; only source_ shows that the values
        // are the backup's.
        source_ = Source::Backup;
        return;
    // With neither file there, the store starts empty and writable.
    case FileRead::Missing: return;
    case FileRead::Unreadable:
        // Stops flush from overwriting the backup, but not from writing the main file. An error
        // from the main file takes precedence over this one.
        keepBackup_ = true;
        if (loadError_.empty()) loadError_ = why;
        return;
    case FileRead::Damaged:
        if (access_ == Access::ReadOnly) {
            damaged_.push_back({path, "", why});
        } else if (!setAside(path, why)) {
            keepBackup_ = true;
        }
        if (loadError_.empty()) loadError_ = why;
        return;
    }
}

UserDefault::LoadState UserDefault::loadState()
{
    ensureLoaded();
    return state_;
}

UserDefault::Source UserDefault::source()
{
    ensureLoaded();
    return source_;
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
    // The whole text must be an integer in range: "12" gives 12, while "12a", " 12", "+5",
    // "99999999999" and a missing key give the fallback.
    return (ec == std::errc() && end == text.data() + text.size() && !text.empty()) ? value : fallback;
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    setStringForKey(key, std::to_string(value));
}

// Accepts exactly what setBoolForKey writes; other text, such as "1" or "True", gives the
// fallback.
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
    writeError_.clear();
    // Also makes sure the file has been loaded, so a flush before any access cannot replace it
    // with an empty store.
    if (!isWritable()) {
        writeError_ = access_ == Access::ReadOnly ? filePath() + " is open for reading only" : loadError_;
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        document[key] = value;
    // Replace invalid UTF-8 rather than fail: a value must never make the store unwritable.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    if (!FileUtils::writeFileAtomically(filePath(), text, &why)) {
        writeError_ = "cannot write " + filePath() + ": " + why;
        return false;
    }
    // The store itself is written, and is what counts; a backup that fails this time is one store
    // older, which the next store mends.
    if (!keepBackup_) FileUtils::writeFileAtomically(backupPath(), text);
    // Called only once the main file is written, whether or not the backup was.
    if (storedListener_) storedListener_();
    return true;
}

} // namespace engine
