// Rewarded videos from the host's AdColony bridge.
#pragma once

#include "game/bridge/BridgeDelegates.h"

namespace gillwick {

class AdColonyX {
public:
    static AdColonyX* getInstance();

    void startSession() {}
    void showVideo();
    bool isVideoAvailable();

    // The delegate is held as a plain pointer and not owned, so its owner must register null or a
    // replacement before destroying it.
    void setDelegate(AdColonyXDelegate* delegate) { delegate_ = delegate; }
    AdColonyXDelegate* getDelegate() const { return delegate_; }

private:
    AdColonyX() = default;
    AdColonyXDelegate* delegate_ = nullptr;
};

} // namespace gillwick
