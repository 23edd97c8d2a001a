/*
 * Forwards the player record's callbacks and clock readings, and the sound manager's audio query,
 * to the bridge and sound singletons. Each forward looks up its target when called, so
 * wireServices itself requests no bridge or manager instance.
 */
#include "game/app/ServiceWiring.h"

#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"
#include "game/data/UserInfoListener.h"
#include "game/services/SoundManager.h"

namespace gillwick {

namespace {

class RecordServices final : public UserInfoListener, public GiftClocks {
public:
    void onUserLevel(int level) override { TapjoyX::getInstance()->setUserLevel(level); }
    void onSoundMutedRead(bool muted) override { SoundManager::getInstance()->setMuteFromFile(muted); }
    int wallSeconds() override { return SocialX::getInstance()->getCurrentTime(); }
    float bootSeconds() override { return SocialX::getInstance()->getCurrentTimeSinceLastBootInSec(); }
};

bool audioHeldElsewhere()
{
    return SocialX::getInstance()->getAudioInUse();
}

} // namespace

void wireServices()
{
    // Static because the record keeps using this one object, as both listener and clocks, after
    // the function returns.
    static RecordServices services;
    UserInfo::addListener(&services);
    UserInfo::setGiftClocks(&services);
    SoundManager::setAudioInUseQuery(&audioHeldElsewhere);
}

} // namespace gillwick
