// Captures the frame on screen to a PNG file, for sharing.
#pragma once

#include <functional>
#include <string>

namespace engine {

using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

// Writes the next drawn frame to `fileName` in the writable folder (an absolute name is used as
// it stands). The callback runs right after that frame, on the main thread, with the full path;
// `succeeded` is false when the backend cannot read pixels back (headless, no GL) or the file
// cannot be written. Nothing is called while frames are not drawn.
void captureScreen(CaptureCallback callback, const std::string& fileName);

} // namespace engine
