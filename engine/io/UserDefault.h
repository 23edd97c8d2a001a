// The key-value store: string values by string key, kept in one file in the data folder.
//
// The file is loaded on first use and rewritten whole by flush(), atomically, so a crash during a
// write leaves the previous store or the new one. Only a missing file means an empty, new store.
// A file that is there but cannot be read (no permission, too many open files, a folder in its
// place) reads as empty and is never written over in this process: flush() refuses until the file
// path is set again. A file that cannot be parsed reads as empty and is moved aside (never deleted)
// so that nothing the player had is destroyed; if it cannot be moved, it too is kept untouched.
//
// A store opened read-only never changes its file: it neither moves a broken file aside nor flushes.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    enum class Access { ReadWrite, ReadOnly };
    // What reading the file found. Reading happens at the first use after setFilePath.
    enum class LoadState {
        NotLoaded,  // not read yet
        Missing,    // no file: a new store
        Loaded,     // read and parsed
        Unreadable, // there but unreadable: kept untouched, flush() refuses
        Corrupt,    // not a store: moved aside (see quarantinedPath), or kept where it could not be
    };

    static UserDefault& getInstance();

    // A missing key reads as `fallback`.
    std::string getStringForKey(const std::string& key, const std::string& fallback = {});
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool fallback = false);
    void setBoolForKey(const std::string& key, bool value);

    // Writes the store to disk; false when nothing was written: the write failed (the old file is
    // then intact), the store is read-only, or its file could not be read and must be kept.
    bool flush();
    // Called after each flush() that wrote the file: where the file system needs a further step
    // to keep what was written (the browser's, which is copied to IndexedDB), it goes here.
    void setStoredListener(std::function<void()> listener) { storedListener_ = std::move(listener); }

    // The store file: "UserDefault.json" in the writable folder unless set here. Setting it drops
    // what is in memory and any earlier failure; the new file is read on next use.
    void setFilePath(const std::string& path, Access access = Access::ReadWrite);
    std::string filePath() const;
    Access access() const { return access_; }

    // Reads the file if that has not happened yet, and tells what it found.
    LoadState loadState();
    // Why the file could not be read or parsed ("" when it could): for a log line or a report.
    const std::string& loadError() const { return loadError_; }
    // False when flush() would refuse whatever the disk does: read-only, or a file to keep.
    bool isWritable();

    // Where an unreadable store was moved, or "" if none was.
    const std::string& quarantinedPath() const { return quarantinedPath_; }

    static constexpr const char* kFileName = "UserDefault.json";

private:
    UserDefault() = default;
    void ensureLoaded();
    void refuse(LoadState state, const std::string& why);
    bool quarantine(const std::string& path);

    std::map<std::string, std::string> values_;
    std::function<void()> storedListener_;
    std::string filePath_;
    std::string quarantinedPath_;
    std::string loadError_;
    Access access_ = Access::ReadWrite;
    LoadState state_ = LoadState::NotLoaded;
    bool keepFile_ = false; // the file on disk must not be replaced in this process
};

} // namespace engine
