// The reminders handed to the host when the game goes to the background: the free gift when it
// becomes ready, four reminders three days apart, and three after a long absence.
#include "game/bridge/NotificationX.h"

#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"

#include "engine/base/Random48.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

namespace {
constexpr float kGiftNotificationLead = 30;      // seconds after the gift is ready
constexpr float kReminderInterval = 259200;      // three days
constexpr int kReminderCount = 4;                // ids 2 to 5
constexpr int kGiftId = 1;
constexpr int kFirstReminderId = 2;

struct LongAbsence {
    const char* key;
    float delay;
    int id;
};
constexpr LongAbsence kLongAbsences[] = {
    {"PushNoti5", 1296000, 6}, // 15 days
    {"PushNoti6", 2592000, 7}, // 30 days
    {"PushNoti7", 4320000, 8}, // 50 days
};

// A fair coin from the game's generator: the lowest bit of its next number.
int coin() { return static_cast<int>(engine::Random48::getInstance().next() & 1); }
} // namespace

void NotificationX::registerAllLocalNotifications()
{
    UserInfo* record = UserInfo::getInstance();
    if (record->notificationsOn == 0) return;
    cancelAllNotifications();
    const LocalizationManager* texts = LocalizationManager::getInstance();

    if (record->giftUptime > -1) {
        float remaining = static_cast<float>(kGiftIntervalSeconds) - record->getGiftElapsedSeconds();
        remaining = std::trunc(std::max(0.f, remaining));
        if (remaining > 0) {
            const char* key = coin() == 0 ? "PushNoti1" : "PushNoti2";
            registerLocalNotification(texts->getLocalizationString(key).c_str(), remaining + kGiftNotificationLead,
                                      kGiftId);
        }
    }

    int r = coin();
    for (int i = 1; i <= kReminderCount; ++i) {
        const char* key = r == 0 ? "PushNoti3" : "PushNoti4";
        registerLocalNotification(texts->getLocalizationString(key).c_str(), static_cast<float>(i) * kReminderInterval,
                                  kFirstReminderId + i - 1);
        r = 1 - r;
    }
    for (const auto& absence : kLongAbsences) {
        registerLocalNotification(texts->getLocalizationString(absence.key).c_str(), absence.delay, absence.id);
    }
}

} // namespace gillwick
