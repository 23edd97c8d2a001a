// What the player record tells the running play scene. The play scene registers itself with
// UserInfo::setListener when it is built and withdraws (setListener(nullptr)) before it goes.
#pragma once

namespace gillwick {

class UserInfoListener {
public:
    virtual ~UserInfoListener() = default;
    // Achievement `achievement` (0..30) was just unlocked and its index is already at the back of
    // UserInfo::bannerQueue: show the waiting banners now. May be called again from inside the
    // call chain when a meta achievement follows at once.
    virtual void onAchievementUnlocked(int achievement) = 0;
};

} // namespace gillwick
