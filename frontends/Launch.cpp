/*
 * Sets the asset root, the writable folder and the key-value store's file from the options, in
 * that order, because the store's path is built from the writable folder.
 */
#include "frontends/Launch.h"

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

#include <filesystem>
#include <system_error>

namespace gillwick {

namespace fs = std::filesystem;

std::string executableFolder()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read the result is ".", so the default assets are then looked for
    // under the current directory.
    return ec ? std::string(".") : self.parent_path().string();
}

void configureFolders(const Options& options)
{
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(options.assetDir.empty() ? (fs::path(executableFolder()) / "assets").string()
                                                : options.assetDir);
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    std::error_code ec;
    fs::create_directories(files.getWritablePath(), ec);
    engine::UserDefault::getInstance().setFilePath(
        (fs::path(files.getWritablePath()) / engine::UserDefault::kFileName).string());
}

} // namespace gillwick
