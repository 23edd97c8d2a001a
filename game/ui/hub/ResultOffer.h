// The offer a result screen makes, chosen once at the end of every run: pure functions of the
// player's situation, so every rule can be checked without a screen. New players are led through a
// fixed sequence (the step); experienced ones get one of six schedules in turn (the rotation), each
// drawing among its offers with r in 1..999. The previous result type P keeps an offer from being
// made twice in a row where a rule names a follow-up.
#pragma once

#include "game/data/SkinCatalogue.h"

namespace gillwick {

// Result types. The values reach analytics and are compared with the previous result's type.
enum ResultType : int {
    kResultGift1 = 0,  // the free gift alone
    kResultGift2 = 1,  // the gift, with the draw on the left and the video on the right
    kResultDraw1 = 2,  // a draw at the vending machine alone
    kResultDraw2 = 3,  // the draw, with the gift on the left and the video on the right
    kResultVideo1 = 4, // a rewarded video alone
    kResultVideo2 = 5, // the video, with the draw on the left and the gift on the right
    kResultRate = 11,
    kResultFacebook = 12,
    kResultShare = 13, // share the run video
    kResultArtwork = 14,
};

// Above this step of the new-player sequence a player is experienced.
inline constexpr int kLastFirstUserStep = 7;
inline constexpr int kOfferRotationCount = 6;
inline constexpr int kOfferDrawRange = 999;

// True for the types shown with two side offers.
constexpr bool hasSidePanel(int type)
{
    return type == kResultGift2 || type == kResultDraw2 || type == kResultVideo2;
}
constexpr bool isVideoOffer(int type)
{
    return type == kResultVideo1 || type == kResultVideo2;
}

// What the choice reads, taken from the record and the bridge at the moment of the choice.
struct OfferSituation {
    int lastResultType = kResultGift1; // P
    int resultsSinceVideo = 0;
    int coins = 0;
    bool rated = false;
    bool liked = false;
    int devicePerformance = 0;
    bool firstTimeUser = false;
    bool giftReady = false;
    bool videoAvailable = false; // at either provider

    // V: a video is available and none was started since the last result screen.
    bool videoMayBeOffered() const { return videoAvailable && resultsSinceVideo > 0; }
    // C: a draw is affordable.
    bool drawAffordable() const { return coins >= kDrawPrice; }
    // Rec: the run video can be recorded, so it can be shared.
    bool canRecord() const { return devicePerformance > 1; }
};

struct FirstUserOffer {
    int type;
    int nextStep; // firstUserOfferStep after the choice
};

// The new-player choice at `step` (firstUserOfferStep, at most kLastFirstUserStep).
FirstUserOffer chooseFirstUserOffer(int step, const OfferSituation& situation);

// The experienced choice of schedule `rotation` (0..5) with the draw `r` (1..999), once the gift is
// known not to be ready. Any other rotation is taken as schedule 0.
int chooseExperiencedOffer(int rotation, int r, const OfferSituation& situation);

// The rotation that follows `rotation` (0 after the last; schedule 0's successor for any other).
int nextOfferRotation(int rotation);

constexpr bool isResultType(int type)
{
    return (type >= kResultGift1 && type <= kResultVideo2) || (type >= kResultRate && type <= kResultArtwork);
}

// A result type's name for the trace and tools ("Gift1" ... "Artwork"), "?" for other values.
const char* resultTypeName(int type);
// The type of a name resultTypeName gives, or -1.
int resultTypeFromName(const char* name);

} // namespace gillwick
