/*
 * Resolves the name to a full path and queues the capture with the director's renderer, whose
 * endFrame later writes the file and runs the callback.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"

#include <filesystem>

namespace engine {

void captureScreen(CaptureCallback callback, const std::string& fileName)
{
    std::filesystem::path path(fileName);
    if (path.is_relative()) path = std::filesystem::path(FileUtils::getInstance().getWritablePath()) / path;
    Director::getInstance()->getRenderer().requestCapture(std::move(callback), path.string());
}

} // namespace engine
