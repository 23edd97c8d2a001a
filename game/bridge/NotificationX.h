// Local notifications, held by the host's activity.
#pragma once

namespace gillwick {

class NotificationX {
public:
    static NotificationX* getInstance();

    void enableNotification() {}
    void disableNotification() {}
    void cancelAllNotifications();
    // The delay passes truncated toward zero to whole seconds.
    void registerLocalNotification(const char* message, float delaySeconds, int id);
    // Hands the host every reminder that is due from the player's record.
    void registerAllLocalNotifications();

private:
    NotificationX() = default;
};

} // namespace gillwick
