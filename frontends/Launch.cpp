#include "frontends/Launch.h"

#include "game/bridge/SocialX.h"
#include "game/data/RecordStore.h"
#include "game/ui/hub/ResultMainLayer.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FolderLock.h"
#include "engine/io/UserDefault.h"

#include <cstdio>
#include <filesystem>
#include <memory>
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

bool configureFolders(const Options& options, std::string& error, engine::UserDefault::Access access)
{
    auto& files = engine::FileUtils::getInstance();
    // Made absolute once: the search paths are joined to the root, so a relative one would be
    // taken relative to itself.
    std::error_code ec;
    const fs::path assets = options.assetDir.empty() ? fs::path(executableFolder()) / "assets"
                                                     : fs::absolute(options.assetDir, ec);
    files.setAssetRoot(assets.lexically_normal().string());
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    const std::string storeFile = (fs::path(files.getWritablePath()) / engine::UserDefault::kFileName).string();
    engine::UserDefault::getInstance().setFilePath(storeFile, access);
    if (access == engine::UserDefault::Access::ReadOnly) return true;

    if (!fs::is_directory(assets, ec)) {
        error = "no assets folder at " + assets.string();
        return false;
    }
    // Held until the process ends. A lock that cannot be had at all (a folder that cannot be made)
    // is no reason not to play: the store's failure says so when the record is stored.
    static std::unique_ptr<engine::FolderLock> lock;
    std::string why;
    switch (engine::FolderLock::acquire(files.getWritablePath(), lock, why)) {
    case engine::FolderLock::Result::InUse:
        error = "the data folder " + files.getWritablePath() + " is in use by another Gillwick";
        return false;
    case engine::FolderLock::Result::Locked:
        // No one else writes here now: what a killed process left half written can go.
        engine::FileUtils::removeTemporariesOf(storeFile);
        engine::FileUtils::removeTemporariesOf(engine::UserDefault::getInstance().backupPath());
        break;
    case engine::FolderLock::Result::Failed: break;
    }
    return true;
}

void reportStoreFindings()
{
    const std::string findings = storeFindings();
    std::size_t from = 0;
    while (from < findings.size()) {
        std::size_t end = findings.find('\n', from);
        if (end == std::string::npos) end = findings.size();
        std::fprintf(stderr, "gillwick: %.*s\n", static_cast<int>(end - from), findings.c_str() + from);
        from = end + 1;
    }
}

bool reportRecordStored(bool stored)
{
    if (stored) return true;
    const auto& store = engine::UserDefault::getInstance();
    const std::string folder = fs::path(store.filePath()).parent_path().string();
    const std::string& why = store.writeError().empty() ? store.loadError() : store.writeError();
    std::fprintf(stderr, "gillwick: the player record could not be stored in %s%s%s%s\n", folder.c_str(),
                 why.empty() ? "" : " (", why.c_str(), why.empty() ? "" : ")");
    return false;
}

void applyOffer(const Options& options)
{
    ResultMainLayer::setForcedResultType(options.offer);
}

void tellExitDialogCancelled()
{
    engine::Director::getInstance()->runOnMainThread([] {
        if (SocialXDelegate* delegate = SocialX::getInstance()->getDelegate()) delegate->onCancelCallback();
    });
}

} // namespace gillwick
