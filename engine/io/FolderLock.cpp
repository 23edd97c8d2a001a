/*
 * Takes an exclusive lock on a file inside the folder and hands the open descriptor to a
 * FolderLock, whose destructor closes it and so lets the lock go. The file itself stays behind:
 * the lock on it counts, not its presence.
 */
#include "engine/io/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {

FolderLock::Result FolderLock::acquire(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                                       std::string& why)
{
    // A lock the caller already holds goes first: flock treats two opens of one file as rivals
    // even within a process, so taking the same folder again would give InUse.
    lock.reset();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Close-on-exec: a page opened in the browser must not go on holding the folder.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot open " + path + ": " + std::error_code(errno, std::generic_category()).message();
        return Result::Failed;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        why = "cannot lock " + path + ": " + std::error_code(error, std::generic_category()).message();
        return Result::Failed;
    }
    lock.reset(new FolderLock(fd));
    return Result::Locked;
}

FolderLock::~FolderLock()
{
    ::close(fd_);
}

} // namespace engine
