// One process at a time in a folder: an advisory lock on a file in it, held while the object lives
// and let go by the system however the process ends.
#pragma once

#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Result { Locked, InUse, Failed };

    // Locks `folder` (made if missing) through its file ".lock". InUse: another process holds it;
    // Failed: the lock file could not be had (`why` says why), so nothing is known either way.
    static Result acquire(const std::string& folder, std::unique_ptr<FolderLock>& lock, std::string& why);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* kFileName = ".lock";

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
