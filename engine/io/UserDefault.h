// The key-value store: string values by string key, kept in one file in the data folder.
//
// The file is loaded on first use and rewritten whole by flush(), atomically, so a crash during a
// write leaves the previous store or the new one. After each write a copy goes to the backup file
// beside it: the last good store, read when the file itself is damaged or gone.
//
// Only a missing file (and no backup) means an empty, new store. A file that is there but cannot
// be read (no permission, too many open files, a folder in its place) reads as empty and is never
// written over in this process: flush() refuses until the file path is set again. A damaged file
// (not a store, or one the content check refuses) is moved aside under a name with the date and
// time, never deleted, before anything is written, and the backup is read instead; a damaged
// backup is moved aside too. If a damaged file cannot be moved, it is kept untouched.
//
// A store opened read-only never changes its files: it reads the backup in memory when it has to,
// and neither moves a damaged file aside nor flushes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class UserDefault {
public:
    enum class Access { ReadWrite, ReadOnly };
    // What reading the store's own file found. Reading happens at the first use after setFilePath.
    enum class LoadState {
        NotLoaded,  // not read yet
        Missing,    // no file: a new store, or the backup's
        Loaded,     // read and parsed
        Unreadable, // there but unreadable: kept untouched, flush() refuses
        Corrupt,    // damaged: moved aside (see damagedFiles), or kept where it could not be
    };
    // Where the values in memory came from.
    enum class Source { None, File, Backup };
    // A damaged file found when the store was read: where it was, where it went ("" when it stays
    // where it was: read-only, or it could not be moved), and what is wrong with it.
    struct Damage {
        std::string file;
        std::string movedTo;
        std::string why;
    };
    using Values = std::map<std::string, std::string>;
    // Says what is wrong with values parsed from a file, or "" when they are a good store.
    using ContentCheck = std::function<std::string(const Values&)>;

    static UserDefault& getInstance();

    // A missing key reads as `fallback`.
    std::string getStringForKey(const std::string& key, const std::string& fallback = {});
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool fallback = false);
    void setBoolForKey(const std::string& key, bool value);

    // Writes the store to disk, then its backup; false when the store was not written: the write
    // failed (the old file is then intact), the store is read-only, or its file could not be read
    // and must be kept. writeError() then says why.
    bool flush();
    const std::string& writeError() const { return writeError_; }
    // Called after each flush() that wrote the file: where the file system needs a further step
    // to keep what was written (the browser's, which is copied to IndexedDB), it goes here.
    void setStoredListener(std::function<void()> listener) { storedListener_ = std::move(listener); }

    // The store file: "UserDefault.json" in the writable folder unless set here. Setting it drops
    // what is in memory and any earlier failure; the new file is read on next use.
    void setFilePath(const std::string& path, Access access = Access::ReadWrite);
    std::string filePath() const;
    std::string backupPath() const { return filePath() + kBackupSuffix; }
    Access access() const { return access_; }
    // Applied to every file read from the next read on (set it before the first use).
    void setContentCheck(ContentCheck check) { contentCheck_ = std::move(check); }

    // Reads the file if that has not happened yet, and tells what it found.
    LoadState loadState();
    Source source();
    // Why the file could not be read or was damaged ("" when it was fine): for a log line or a report.
    const std::string& loadError() const { return loadError_; }
    // False when flush() would refuse whatever the disk does: read-only, or a file to keep.
    bool isWritable();
    // The damaged files this read found, the store's first.
    const std::vector<Damage>& damagedFiles() const { return damaged_; }

    static constexpr const char* kFileName = "UserDefault.json";
    static constexpr const char* kBackupSuffix = ".backup";
    static constexpr const char* kDamagedMark = ".damaged-";

private:
    enum class FileRead { Missing, Read, Unreadable, Damaged };
    UserDefault() = default;
    void ensureLoaded();
    FileRead readFile(const std::string& path, Values& into, std::string& why) const;
    void readBackup();
    // Moves a damaged file aside and notes it; false when it could not be moved.
    bool setAside(const std::string& path, const std::string& why);
    void refuse(LoadState state, const std::string& why);

    Values values_;
    std::function<void()> storedListener_;
    ContentCheck contentCheck_;
    std::vector<Damage> damaged_;
    std::string filePath_;
    std::string loadError_;
    std::string writeError_;
    Access access_ = Access::ReadWrite;
    LoadState state_ = LoadState::NotLoaded;
    Source source_ = Source::None;
    bool keepFile_ = false;   // the file on disk must not be replaced in this process
    bool keepBackup_ = false; // nor the backup
};

} // namespace engine
