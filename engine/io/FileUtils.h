// Finds and reads asset files, and knows the writable data folder.
//
// A name is looked up in each search path under the asset root, in order, and finally in the root
// itself. Absolute names are used as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Folder names relative to the asset root (absolute paths are allowed too).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Changes whenever the asset root or the search paths do: whoever keeps found paths starts over.
    std::uint64_t getSearchGeneration() const { return searchGeneration_; }

    // The full path of the first match, or "" when the file is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // No asset the game ships comes near this (its largest, a font, is 6 MB); readers of smaller
    // kinds of file ask for less.
    static constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

    // Empty when the file is missing or unreadable, or holds more than `maxBytes` (which is said,
    // naming the file, through AssetReport.h: nothing of it is read).
    std::string getStringFromFile(const std::string& name, std::size_t maxBytes = kMaxAssetBytes) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name, std::size_t maxBytes = kMaxAssetBytes) const;

    // The folder for the player's data; created on first use.
    void setWritablePath(const std::string& folder);
    const std::string& getWritablePath() const { return writablePath_; }

    // The default data folder: $XDG_DATA_HOME/gillwick, else ~/.local/share/gillwick.
    static std::string defaultWritablePath();

    // Writes `bytes` to `path` so that a crash leaves either the old file or the new one. The
    // temporary file beside it has a name of its own, so two writers never share one; on failure it
    // is removed and `why` (when given) holds the system's reason.
    static bool writeFileAtomically(const std::string& path, const std::string& bytes,
                                    std::string* why = nullptr);
    // Removes the temporary files writeFileAtomically(path) left behind when a process was killed in
    // the middle. Only for one who knows no other process writes that file now.
    static void removeTemporariesOf(const std::string& path);

    // Reads a regular file whole, never blocking (a FIFO in its place is refused, not waited on);
    // 0, or the errno that stopped the read (ENOENT: there is no file; EINVAL: not a regular file).
    static int readRegularFile(const std::string& path, std::string& text);

private:
    FileUtils();

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::uint64_t searchGeneration_ = 0;
    std::string writablePath_;
};

} // namespace engine
