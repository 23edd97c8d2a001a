// Rewarded videos from the host's AdColony bridge.
#pragma once

#include "game/bridge/BridgeDelegates.h"

#include <atomic>

namespace gillwick {

class AdColonyX {
public:
    static AdColonyX* getInstance();

    void startSession() {}
    void showVideo();
    bool isVideoAvailable();

    // Set on the main thread; read there and on the host's threads, where its callbacks arrive.
    void setDelegate(AdColonyXDelegate* delegate) { delegate_.store(delegate, std::memory_order_release); }
    AdColonyXDelegate* getDelegate() const { return delegate_.load(std::memory_order_acquire); }

private:
    AdColonyX() = default;
    std::atomic<AdColonyXDelegate*> delegate_{nullptr};
};

} // namespace gillwick
