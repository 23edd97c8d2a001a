// The Java classes of the host application, by role. The host's package is ours to choose; the
// exported callback names in HostCallbacks.cpp follow from these.
#pragma once

#include "engine/platform/Host.h"

namespace gillwick::android {

inline const char* hostClassName(engine::HostClass role)
{
    switch (role) {
    case engine::HostClass::Activity: return "com/gillwick/game/GillwickActivity";
    case engine::HostClass::RewardedVideo: return "com/gillwick/game/AdColonyBridge";
    case engine::HostClass::Analytics: return "com/gillwick/game/FlurryBridge";
    case engine::HostClass::Offers: return "com/gillwick/game/TapjoyBridge";
    case engine::HostClass::Social: return "com/gillwick/game/SocialBridge";
    case engine::HostClass::GameServices: return "com/gillwick/game/NativeUtils";
    }
    return "";
}

} // namespace gillwick::android
