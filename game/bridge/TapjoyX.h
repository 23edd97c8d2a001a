// Tapjoy placements (the rewarded video) and Tapjoy's funnel analytics.
#pragma once

#include "game/bridge/BridgeDelegates.h"

#include <atomic>

namespace gillwick {

inline constexpr const char* kVideoRewardPlacement = "VideoRewardPlacement";
inline constexpr const char* kAppLaunchPlacement = "App Launch";

class TapjoyX {
public:
    static TapjoyX* getInstance();

    void startSession();
    void endSession();
    // Requesting, testing for readiness and showing are separate host calls linked only by the
    // placement name, so all three need the same text.
    void requestPlacement(const char* placement);
    void showPlacement(const char* placement);
    bool isPlacementReady(const char* placement);
    bool isVideoReady();
    void setUserLevel(int level);
    void logEventInEconomy(int kind, int value);
    void logEventInUIFlow(const char* name, int value);
    void logEventInUIFlowResult(const char* name, int value);
    void logEventInUIFlowOption(int option);
    void logEventInResultFlowResultButton(int button, int value);

    // Set on the main thread; read there and on the host's threads, where its callbacks arrive.
    void setDelegate(TapjoyXDelegate* delegate) { delegate_.store(delegate, std::memory_order_release); }
    TapjoyXDelegate* getDelegate() const { return delegate_.load(std::memory_order_acquire); }

private:
    TapjoyX() = default;
    std::atomic<TapjoyXDelegate*> delegate_{nullptr};
};

} // namespace gillwick
