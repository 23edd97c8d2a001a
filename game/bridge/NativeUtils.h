// Game services (sign-in, leaderboard, achievements screen).
#pragma once

#include <cstdint>

namespace gillwick {

class NativeUtils {
public:
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    static void submitScore(long score);
    static void showLeaderboard();
    static void showAchievements();
    static void showLeaderboards();
    // Takes a position in kAchievementIds and ignores one out of range; incrementAchievement takes
    // the id text itself and passes it on as given.
    static void unlockAchievement(int index);
    static void incrementAchievement(const char* id, int steps);
};

} // namespace gillwick
