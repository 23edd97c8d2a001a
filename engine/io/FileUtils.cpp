/*
 * Resolves asset names to paths and reads them whole under a size bound, and replaces the player's
 * files in one step. Asset reads go through fullPathForFilename and then readWhole; a name that is
 * not found gives an empty result without a report, an oversized file is reported. The functions
 * for the player's files take their path as given, without the asset root or search paths.
 * writeFileAtomically and removeTemporariesOf agree on temporary names through kTemporaryMark.
 */
#include "engine/io/FileUtils.h"

#include "engine/io/AssetReport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Counts in units of 1 << 20 bytes, so the default bound of 64 << 20 reads "64.0 MB".
std::string megabytes(std::size_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

void refuseLarge(const std::string& path, std::size_t maxBytes)
{
    AssetReport::failed(path, "it holds more than the " + megabytes(maxBytes) + " a file of its kind may");
}

// One read of the file's size rather than a character at a time (sheets and skeletons are large);
// a file that shrinks meanwhile gives what is there. A file past `maxBytes` gives nothing.
template <class Buffer> void readWhole(const std::string& path, Buffer& out, std::size_t maxBytes)
{
    out.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return;
    // The stream was opened at its end, so the position is the size; it is -1 when the stream
    // cannot tell.
    std::streamoff size = in.tellg();
    if (size <= 0) {
        // No size to be had (a pipe, a special file): read what comes, as far as the bound.
        in.clear();
        in.seekg(0);
        char block[65536];
        // A short last block makes read() fail yet still leaves its bytes in gcount(). Of 70000
        // bytes, the first pass takes 65536, the second 4464 with read() false, and the third
        // finds gcount() at 0 and ends the loop.
        while (in.read(block, sizeof block) || in.gcount() > 0) {
            const auto got = static_cast<std::size_t>(in.gcount());
            // Tested before the block is added, so the buffer never grows past the bound; exactly
            // maxBytes still passes.
            if (out.size() + got > maxBytes) {
                out.clear();
                refuseLarge(path, maxBytes);
                return;
            }
            out.insert(out.end(), block, block + got);
        }
        return;
    }
    if (static_cast<std::uintmax_t>(size) > maxBytes) {
        refuseLarge(path, maxBytes);
        return;
    }
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), size);
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
}

} // namespace

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p)
{
    // With an error code the query does not throw on a file system error: a path that cannot be
    // examined counts as no file.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write() may take only part of what it is given, so each pass goes on from the first byte
        // not yet written.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename lasts through a power cut only once the folder's own entry is on disk. This is best
// effort: the caller is not told when it fails.
void syncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : assetRoot_("."), writablePath_(defaultWritablePath()) {}

void FileUtils::setAssetRoot(const std::string& root)
{
    assetRoot_ = root;
    // Goes up even when the same root is set again, so paths kept by callers are looked up anew.
    ++searchGeneration_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_ = paths;
    ++searchGeneration_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    fs::path asked(name);
    if (asked.is_absolute()) return isRegularFile(asked) ? name : std::string();

    fs::path root(assetRoot_);
    for (const auto& folder : searchPaths_) {
        // With root "assets" and folder "hd", "a.png" is tried as "assets/hd/a.png"; an absolute
        // folder leaves the root out.
        fs::path candidate = (fs::path(folder).is_absolute() ? fs::path(folder) : root / folder) / asked;
        if (isRegularFile(candidate)) return candidate.string();
    }
    fs::path fallback = root / asked;
    return isRegularFile(fallback) ? fallback.string() : std::string();
}

std::string FileUtils::getStringFromFile(const std::string& name, std::size_t maxBytes) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::string text;
    readWhole(path, text, maxBytes);
    return text;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name, std::size_t maxBytes) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::vector<std::uint8_t> bytes;
    readWhole(path, bytes, maxBytes);
    return bytes;
}

void FileUtils::setWritablePath(const std::string& folder) { writablePath_ = folder; }

std::string FileUtils::defaultWritablePath()
{
    // A variable set to nothing counts as unset. With neither variable the result is relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "gillwick").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "gillwick").string();
    }
    return "gillwick-data";
}

namespace {

constexpr const char* kTemporaryMark = ".tmp-";

std::string reasonOf(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why)
{
    auto fail = [why](int error) {
        if (why) *why = reasonOf(error);
        return false;
    };
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);

    // mkostemp replaces the six X's in place, so this string then names the real file: "save.dat"
    // gives "save.dat.tmp-" and six characters. Being in the target's folder keeps the rename
    // within one file system.
    std::string temporary = path + kTemporaryMark + "XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    int error = 0;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents. The chain stops at the first failure, so errno belongs to that step.
    if (::fchmod(fd, 0600) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    // Closes whatever happened before, but a close error does not replace an earlier one.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    syncFolder(folder);
    return true;
}

void FileUtils::removeTemporariesOf(const std::string& path)
{
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + kTemporaryMark;
    std::error_code ec;
    // Names are gathered first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Matches only at position 0, so "old-save.dat.tmp-x" is not taken for a leftover of
        // "save.dat".
        if (it->path().filename().string().rfind(prefix, 0) == 0) leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers)
        fs::remove(leftover, ec);
}

int FileUtils::readRegularFile(const std::string& path, std::string& text)
{
    text.clear();
    // Non-blocking so that a pipe in the file's place cannot hang the game; a file ignores it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file examined is the one read. A
    // folder can be opened for reading, hence its own case.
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
            // Saved before close(), which may change errno. The text keeps what was read up to the
            // error.
            error = errno;
            ::close(fd);
            return error;
        }
    }
    ::close(fd);
    return 0;
}

} // namespace engine
