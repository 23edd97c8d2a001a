package com.gillwick.game;

final class GillwickActivity {
    static void cancelAllNotifications() { HostLog.add("GillwickActivity.cancelAllNotifications"); }
    static void registerLocalNotification(String message, int delaySeconds, int id) {
        HostLog.add("GillwickActivity.registerLocalNotification:" + id + ":" + delaySeconds + ":" + message);
    }
}
