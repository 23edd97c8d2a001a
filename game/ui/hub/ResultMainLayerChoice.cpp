// The panel's choice of offer at the end of a run: the record and the bridge give the situation,
// ResultOffer's rules choose, and the record keeps the sequence step, the rotation and the type.
#include "game/ui/hub/ResultMainLayer.h"

#include "game/bridge/AdColonyX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"
#include "game/ui/hub/ResultTrace.h"

#include "engine/base/Random48.h"

namespace gillwick {

namespace {

// Holds -1 while the rules choose. It is shared by every panel in the process, so a forced type
// outlives the panel it was set for.
int forcedResultType = -1;

OfferSituation currentSituation()
{
    const UserInfo* record = UserInfo::getInstance();
    OfferSituation s;
    s.lastResultType = record->lastResultType;
    s.resultsSinceVideo = record->resultsSinceVideo;
    s.coins = record->coins;
    s.rated = record->rated != 0;
    s.liked = record->liked != 0;
    s.devicePerformance = record->devicePerformance;
    s.firstTimeUser = record->firstTimeUser;
    int hours = 0;
    int minutes = 0;
    record->getRestGiftTime(hours, minutes);
    // Both parts must have run out: 0 hours and 1 minute left still means not ready.
    s.giftReady = hours <= 0 && minutes <= 0;
    s.videoAvailable = AdColonyX::getInstance()->isVideoAvailable() || TapjoyX::getInstance()->isVideoReady();
    return s;
}

} // namespace

// A value that is no result type clears the override, whereas setResultType ignores it.
void ResultMainLayer::setForcedResultType(int type)
{
    forcedResultType = isResultType(type) ? type : -1;
}

int ResultMainLayer::getForcedResultType()
{
    return forcedResultType;
}

// The choice must come before the record is written, since currentSituation reads the previous
// lastResultType and resultsSinceVideo. A forced type skips the step and the rotation but still
// updates those two.
void ResultMainLayer::setMainResultType()
{
    UserInfo* record = UserInfo::getInstance();
    if (forcedResultType >= 0) {
        resultType = forcedResultType;
    } else if (record->firstUserOfferStep <= kLastFirstUserStep) {
        setMainResultTypeForFirstTimeUser(record->firstUserOfferStep);
    } else {
        setMainResultTypeForExpUser();
    }
    record->lastResultType = resultType;
    TapjoyX::getInstance()->logEventInUIFlowResult("GameResult", resultType);
    sidePanel = gillwick::hasSidePanel(resultType);
    if (!isVideoOffer(resultType)) ++record->resultsSinceVideo;
    ResultTrace::offer(resultType, sidePanel, false);
}

// Sets sidePanel along with resultType so that the two stay in agreement.
void ResultMainLayer::setResultType(int type)
{
    if (!isResultType(type)) return;
    resultType = type;
    sidePanel = gillwick::hasSidePanel(type);
}

void ResultMainLayer::setMainResultTypeForFirstTimeUser(int step)
{
    const FirstUserOffer offer = chooseFirstUserOffer(step, currentSituation());
    resultType = offer.type;
    // Once the stored step exceeds kLastFirstUserStep, setMainResultType takes the experienced
    // branch instead.
    UserInfo::getInstance()->firstUserOfferStep = offer.nextStep;
}

void ResultMainLayer::setMainResultTypeForExpUser()
{
    const OfferSituation situation = currentSituation();
    // A ready gift wins outright and returns before the draw, so offerRotation stays put and the
    // next result without one resumes there.
    if (situation.giftReady) {
        resultType = kResultGift1;
        return;
    }
    UserInfo* record = UserInfo::getInstance();
    // Adding 1 makes the draw start at 1: a remainder of 0 gives r = 1.
    const int r = 1 + static_cast<int>(engine::Random48::getInstance().next() % kOfferDrawRange);
    resultType = chooseExperiencedOffer(record->offerRotation, r, situation);
    record->offerRotation = nextOfferRotation(record->offerRotation);
}

} // namespace gillwick
