// The facades' host calls. Each operation is one call; a missing host method means no effect.
#include "game/bridge/AdColonyX.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/NotificationX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/bridge/VideoShareX.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Host.h"

namespace gillwick {

using engine::Host;
using engine::HostClass;
using engine::HostValue;

namespace {
// str and num wrap one argument each. The list given to a host call must match its signature in
// number, order and type, which the compiler cannot check.
HostValue str(const char* s) { return HostValue::ofString(s); }
HostValue num(int v) { return HostValue::ofInt(v); }
} // namespace

AdColonyX* AdColonyX::getInstance()
{
    // Built on the first call and kept until the process ends. C++ makes this first construction
    // thread-safe, but adds no locking for later use. The other facades below work the same way.
    static AdColonyX instance;
    return &instance;
}
void AdColonyX::showVideo() { Host::callVoid(HostClass::RewardedVideo, "showVideo", "()V"); }
bool AdColonyX::isVideoAvailable() { return Host::callBool(HostClass::RewardedVideo, "isVideoAvailable", "()Z"); }

FlurryX* FlurryX::getInstance()
{
    static FlurryX instance;
    return &instance;
}
void FlurryX::startSession() { Host::callVoid(HostClass::Analytics, "startSession", "()V"); }
void FlurryX::logEvent(const char* name)
{
    Host::callVoid(HostClass::Analytics, "logEvent", "(Ljava/lang/String;)V", {str(name)});
}
void FlurryX::logBackgroundEventWithInt(const char* name, int value)
{
    // The host's method is called logBackgroundEvent, without the WithInt used here, so a rename
    // must treat the two names separately.
    Host::callVoid(HostClass::Analytics, "logBackgroundEvent", "(Ljava/lang/String;I)V", {str(name), num(value)});
}
void FlurryX::logPosterSelection(const char* name, int value)
{
    Host::callVoid(HostClass::Analytics, "logPosterSelection", "(Ljava/lang/String;I)V", {str(name), num(value)});
}
void FlurryX::logResultEvent(int a, int b, int c, int d)
{
    // Four ints of one type are told apart by position alone, so this order has to stay the same
    // as on the host.
    Host::callVoid(HostClass::Analytics, "logResultEvent", "(IIII)V", {num(a), num(b), num(c), num(d)});
}

TapjoyX* TapjoyX::getInstance()
{
    static TapjoyX instance;
    return &instance;
}
// The host names carry Tapjoy in the middle, unlike the methods here; the text in quotes is what
// the lookup uses.
void TapjoyX::startSession() { Host::callVoid(HostClass::Offers, "startTapjoySession", "()V"); }
void TapjoyX::endSession() { Host::callVoid(HostClass::Offers, "endTapjoySession", "()V"); }
void TapjoyX::requestPlacement(const char* placement)
{
    Host::callVoid(HostClass::Offers, "requestPlacement", "(Ljava/lang/String;)V", {str(placement)});
}
void TapjoyX::showPlacement(const char* placement)
{
    Host::callVoid(HostClass::Offers, "showPlacement", "(Ljava/lang/String;)V", {str(placement)});
}
bool TapjoyX::isPlacementReady(const char* placement)
{
    // Asks about one named placement, whereas isVideoReady passes no name and leaves the choice to
    // the host.
    return Host::callBool(HostClass::Offers, "isPlacementReady", "(Ljava/lang/String;)Z", {str(placement)});
}
bool TapjoyX::isVideoReady() { return Host::callBool(HostClass::Offers, "isVideoReady", "()Z"); }
void TapjoyX::setUserLevel(int level) { Host::callVoid(HostClass::Offers, "setUserLevel", "(I)V", {num(level)}); }
void TapjoyX::logEventInEconomy(int kind, int value)
{
    // kind goes first and value second; both are ints, so a swapped pair would still compile and
    // fit the signature.
    Host::callVoid(HostClass::Offers, "logEventInEconomy", "(II)V", {num(kind), num(value)});
}
void TapjoyX::logEventInUIFlow(const char* name, int value)
{
    Host::callVoid(HostClass::Offers, "logEventInUIFlow", "(Ljava/lang/String;I)V", {str(name), num(value)});
}
void TapjoyX::logEventInUIFlowResult(const char* name, int value)
{
    Host::callVoid(HostClass::Offers, "logEventInUIFlowResult", "(Ljava/lang/String;I)V", {str(name), num(value)});
}
void TapjoyX::logEventInUIFlowOption(int option)
{
    Host::callVoid(HostClass::Offers, "logEventInUIFlowOption", "(I)V", {num(option)});
}
void TapjoyX::logEventInResultFlowResultButton(int button, int value)
{
    Host::callVoid(HostClass::Offers, "logEventInResultFlowResultButton", "(II)V", {num(button), num(value)});
}

SocialX* SocialX::getInstance()
{
    static SocialX instance;
    return &instance;
}
void SocialX::openActionSheetWithMessage(const char* message, const char* imagePath)
{
    // Two string types follow each other in the signature with no separator but their own
    // semicolons. A null imagePath, which the header allows, goes through str unchanged.
    Host::callVoid(HostClass::Social, "openActionSheetWithMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
                   {str(message), str(imagePath)});
}
void SocialX::rateApp() { Host::callVoid(HostClass::Social, "rateApp", "()V"); }
void SocialX::openFacebookPage() { Host::callVoid(HostClass::Social, "openFacebookPage", "()V"); }
void SocialX::openHomepage() { Host::callVoid(HostClass::Social, "openHomepage", "()V"); }
void SocialX::openArtworkPage() { Host::callVoid(HostClass::Social, "openArtworkPage", "()V"); }
void SocialX::openYoutubePage() { Host::callVoid(HostClass::Social, "openYoutubePage", "()V"); }
void SocialX::showExitPopup() { Host::callVoid(HostClass::Social, "showExitPopup", "()V"); }
float SocialX::getCurrentTimeSinceLastBootInSec()
{
    // A float holds whole seconds exactly up to 16,777,216, about 194 days since boot; above that,
    // neighbouring values lie 2 s apart.
    return Host::callFloat(HostClass::Social, "getCurrentTimeSinceLastBootInSec", "()F");
}
// Reads the engine's clock instead of calling the host, and the cast drops any fraction of a
// second.
int SocialX::getCurrentTime() { return static_cast<int>(engine::Clock::get().wallSeconds()); }

NotificationX* NotificationX::getInstance()
{
    static NotificationX instance;
    return &instance;
}
void NotificationX::cancelAllNotifications() { Host::callVoid(HostClass::Activity, "cancelAllNotifications", "()V"); }
void NotificationX::registerLocalNotification(const char* message, float delaySeconds, int id)
{
    // The II in the signature takes the delay and then the id. A delay of 90.7 with id 1 reaches
    // the host as 90 and 1.
    Host::callVoid(HostClass::Activity, "registerLocalNotification", "(Ljava/lang/String;II)V",
                   {str(message), num(static_cast<int>(delaySeconds)), num(id)});
}

VideoShareX* VideoShareX::getInstance()
{
    // Only the instance needs a definition here, since the recording operations are empty inline
    // bodies in the header.
    static VideoShareX instance;
    return &instance;
}

} // namespace gillwick
