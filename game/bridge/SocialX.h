// Social actions (rating, web pages, share sheet, exit dialog) and the two clocks.
#pragma once

#include "game/bridge/BridgeDelegates.h"

#include <atomic>

namespace gillwick {

class SocialX {
public:
    static SocialX* getInstance();

    // Offers the text, and the image at `imagePath` when it is not null, for sharing.
    void openActionSheetWithMessage(const char* message, const char* imagePath);
    void rateApp();
    void openFacebookPage();
    void openHomepage();
    void openArtworkPage();
    void openYoutubePage();
    void showExitPopup();

    // Seconds since the device last booted; 0 when the host cannot tell.
    float getCurrentTimeSinceLastBootInSec();
    // Wall-clock seconds since the Unix epoch.
    int getCurrentTime();
    int getDevicePerformance() { return 1; }
    bool getAudioInUse() { return false; }

    // Set on the main thread; read there and on the host's threads, where its callbacks arrive.
    void setDelegate(SocialXDelegate* delegate) { delegate_.store(delegate, std::memory_order_release); }
    SocialXDelegate* getDelegate() const { return delegate_.load(std::memory_order_acquire); }

private:
    SocialX() = default;
    std::atomic<SocialXDelegate*> delegate_{nullptr};
};

} // namespace gillwick
