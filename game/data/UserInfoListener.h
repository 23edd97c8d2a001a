// What the player record tells the rest of the game, so that data code knows no scene, no service
// and no platform. Two kinds of listener hear it: the play scene registers itself with
// UserInfo::setListener when it is built and withdraws (setListener(nullptr)) before it goes; the
// app adds its services' listener for the whole process with UserInfo::addListener at start-up,
// before the record is made. Every method has an empty default: a listener overrides what it needs.
#pragma once

namespace gillwick {

class UserInfoListener {
public:
    virtual ~UserInfoListener() = default;
    // Achievement `achievement` (0..30) was just unlocked and its index is already at the back of
    // UserInfo::bannerQueue: show the waiting banners now. May be called again from inside the
    // call chain when a meta achievement follows at once.
    virtual void onAchievementUnlocked(int /*achievement*/) {}
    // The player's level for analytics: the unlocked-skin count after every unlock (the default
    // skins' when the record is made), or 1 when a read finds a new player or an old record.
    virtual void onUserLevel(int /*level*/) {}
    // A read of the stored record has just put the stored sound switch into soundMuted.
    virtual void onSoundMutedRead(bool /*muted*/) {}
};

// The two clocks the free-gift timer reads. The app hands the record the platform bridge's at
// start-up; without them the record reads the engine's clock.
class GiftClocks {
public:
    virtual ~GiftClocks() = default;
    // Seconds since the Unix epoch.
    virtual int wallSeconds() = 0;
    // Seconds since the device last booted; 0 when the platform cannot tell.
    virtual float bootSeconds() = 0;
};

} // namespace gillwick
