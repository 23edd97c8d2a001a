/*
 * Forwards sign-in, score and achievement requests to the host's game-services class through
 * JniHelpers. The leaderboard and unlock ids come from constants, while incrementAchievement takes
 * its id from the caller. No state is kept here, so isSignedIn asks the host on each call.
 */
#include "game/bridge/NativeUtils.h"

#include "game/bridge/GameServicesIds.h"
#include "game/bridge/JniHelpers.h"

namespace gillwick {

namespace {
constexpr auto kGameServices = engine::HostClass::GameServices;
}

bool NativeUtils::isSignedIn() { return JniHelpers::callStaticBoolMethod("isSignedIn", kGameServices); }
void NativeUtils::signIn() { JniHelpers::callStaticVoidMethod("gameServicesSignIn", kGameServices); }
void NativeUtils::signOut() { JniHelpers::callStaticVoidMethod("gameServicesSignOut", kGameServices); }

void NativeUtils::submitScore(long score)
{
    // long is 32 or 64 bits wide depending on the platform; the cast gives the fixed 64 bits that
    // the helper's signature needs.
    JniHelpers::callStaticVoidMethodWithStringAndLong("submitScore", kGameServices, kLeaderboardId,
                                                      static_cast<std::int64_t>(score));
}

void NativeUtils::showLeaderboard()
{
    JniHelpers::callStaticVoidMethodWithString("showLeaderboard", kGameServices, kLeaderboardId);
}

void NativeUtils::showAchievements() { JniHelpers::callStaticVoidMethod("showAchievements", kGameServices); }
void NativeUtils::showLeaderboards() { JniHelpers::callStaticVoidMethod("showLeaderboards", kGameServices); }

void NativeUtils::unlockAchievement(int index)
{
    // The index goes straight into the array, so the range is tested first: 0 to 30 pass, while -1
    // or 31 returns without a host call.
    if (index < 0 || index >= static_cast<int>(kAchievementIds.size())) return;
    JniHelpers::callStaticVoidMethodWithString("unlockAchievement", kGameServices, kAchievementIds[index]);
}

void NativeUtils::incrementAchievement(const char* id, int steps)
{
    JniHelpers::callStaticVoidMethodWithStringAndInt("incrementAchievement", kGameServices, id, steps);
}

} // namespace gillwick
