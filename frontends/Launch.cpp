#include "frontends/Launch.h"

#include "game/bridge/SocialX.h"
#include "game/ui/hub/ResultMainLayer.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gillwick {

namespace fs = std::filesystem;

std::string executableFolder()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

void configureFolders(const Options& options, engine::UserDefault::Access access)
{
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(options.assetDir.empty() ? (fs::path(executableFolder()) / "assets").string()
                                                : options.assetDir);
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    if (access == engine::UserDefault::Access::ReadWrite) {
        // A folder that cannot be made shows up when the record cannot be stored.
        std::error_code ec;
        fs::create_directories(files.getWritablePath(), ec);
    }
    engine::UserDefault::getInstance().setFilePath(
        (fs::path(files.getWritablePath()) / engine::UserDefault::kFileName).string(), access);
}

bool reportRecordStored(bool stored)
{
    if (stored) return true;
    const auto& store = engine::UserDefault::getInstance();
    const std::string folder = fs::path(store.filePath()).parent_path().string();
    const std::string& why = store.loadError();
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
