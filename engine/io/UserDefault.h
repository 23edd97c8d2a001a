// The key-value store: string values by string key, kept in one file in the data folder.
//
// The file is loaded on first use and rewritten whole by flush(), atomically, so a crash during a
// write leaves the previous store or the new one. A file that cannot be parsed reads as an empty
// store and is moved aside (never deleted) so that nothing the player had is destroyed.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();

    // A missing key reads as `fallback`.
    std::string getStringForKey(const std::string& key, const std::string& fallback = {});
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool fallback = false);
    void setBoolForKey(const std::string& key, bool value);

    // Writes the store to disk; false when the write failed (the old file is then intact).
    bool flush();

    // The store file: "UserDefault.json" in the writable folder unless set here. Setting it drops
    // what is in memory; the new file is read on next use.
    void setFilePath(const std::string& path);
    std::string filePath() const;

    // Where an unreadable store was moved, or "" if none was.
    const std::string& quarantinedPath() const { return quarantinedPath_; }

    static constexpr const char* kFileName = "UserDefault.json";

private:
    UserDefault() = default;
    void ensureLoaded();
    void quarantine(const std::string& path);

    std::map<std::string, std::string> values_;
    std::string filePath_;
    std::string quarantinedPath_;
    bool loaded_ = false;
};

} // namespace engine
