#include "game/ui/hub/ResultOffer.h"

#include <array>
#include <cstring>

namespace gillwick {

namespace {

// The new-player sequence: each step's offer, kNoOffer for steps that never apply.
constexpr int kNoOffer = -1;
constexpr std::array<int, kLastFirstUserStep + 1> kFirstUserSteps = {
    kResultGift1, kResultVideo2, kNoOffer, kNoOffer, kResultFacebook, kNoOffer, kResultRate, kResultArtwork,
};

bool firstUserStepApplies(int step, const OfferSituation& s)
{
    switch (kFirstUserSteps[static_cast<std::size_t>(step)]) {
    case kResultGift1:
    case kResultArtwork: return true;
    case kResultVideo2: return s.videoMayBeOffered();
    case kResultFacebook: return !s.liked;
    case kResultRate: return !s.rated;
    default: return false;
    }
}

// Share is offered only when the run was recorded, never twice in a row, and only on the lower half
// of the draw; otherwise the artwork page.
int shareOrArtwork(int r, const OfferSituation& s)
{
    return r < 500 && s.canRecord() && s.lastResultType != kResultShare ? kResultShare : kResultArtwork;
}

// The social page until the player has liked it; after that Share may follow the artwork page.
int socialChoice(int r, const OfferSituation& s)
{
    const int p = s.lastResultType;
    if (!s.liked) return p == kResultFacebook ? kResultArtwork : kResultFacebook;
    return p == kResultArtwork && r < 500 && s.canRecord() ? kResultShare : kResultArtwork;
}

int likedChoice(const OfferSituation& s)
{
    return s.liked ? kResultArtwork : kResultFacebook;
}

// g = 0: the gift, draw and video schedule.
int giftDrawVideoSchedule(int r, const OfferSituation& s)
{
    const int p = s.lastResultType;
    const bool v = s.videoMayBeOffered();
    const bool c = s.drawAffordable();
    if (r <= 99) {
        if (v) return p != kResultGift2 ? kResultGift2 : (c ? kResultDraw1 : kResultDraw2);
        return c && p != kResultDraw1 ? kResultDraw1 : shareOrArtwork(r, s);
    }
    if (r <= 199 && c) {
        if (p != kResultDraw1) return kResultDraw1;
        return v ? kResultDraw2 : shareOrArtwork(r, s);
    }
    if (r <= 499) {
        if (!v) return shareOrArtwork(r, s);
        return p == kResultDraw2 ? kResultVideo1 : kResultDraw2;
    }
    if (r <= 599) {
        if (!v) return kResultArtwork;
        return p == kResultVideo1 ? kResultVideo2 : kResultVideo1;
    }
    return v && p != kResultVideo2 ? kResultVideo2 : kResultArtwork;
}

// g = 3: the social schedule.
int socialSchedule(int r, const OfferSituation& s)
{
    const int p = s.lastResultType;
    const bool v = s.videoMayBeOffered();
    if (r <= 199 && v) return p == kResultDraw2 ? kResultVideo1 : kResultDraw2;
    if (r >= 200 && r <= 399 && v) {
        if (p != kResultVideo1) return kResultVideo1;
        return s.liked ? kResultArtwork : kResultFacebook;
    }
    if (r <= 949 && !s.liked) return p == kResultFacebook ? kResultArtwork : kResultFacebook;
    return p == kResultArtwork && r < 500 && s.canRecord() ? kResultShare : kResultArtwork;
}

// g = 4: the rating schedule.
int ratingSchedule(int r, const OfferSituation& s)
{
    const int p = s.lastResultType;
    if (r <= 249 && s.videoMayBeOffered()) {
        if (p != kResultVideo2) return kResultVideo2;
        if (s.canRecord()) return kResultShare;
        return s.rated ? socialChoice(r, s) : kResultRate;
    }
    if (r <= 299 && s.canRecord()) {
        if (p != kResultShare) return kResultShare;
        return s.rated ? likedChoice(s) : kResultRate;
    }
    if (r <= 699) {
        if (s.rated) return socialChoice(r, s);
        return p == kResultRate ? likedChoice(s) : kResultRate;
    }
    if (r <= 899) return socialChoice(r, s);
    return kResultArtwork;
}

} // namespace

FirstUserOffer chooseFirstUserOffer(int step, const OfferSituation& s)
{
    // Being a first-time user moves the sequence on by one whatever is offered now.
    int next = s.firstTimeUser ? step + 1 : step;
    if (s.giftReady) return {kResultGift1, next};
    if (s.drawAffordable() && s.lastResultType != kResultDraw2) return {kResultDraw2, next};
    // A step below the sequence (never stored) starts it from its beginning.
    for (int t = step < 0 ? 0 : step; t <= kLastFirstUserStep; ++t) {
        if (!firstUserStepApplies(t, s)) continue;
        next += t - step + 1;
        return {kFirstUserSteps[static_cast<std::size_t>(t)], next};
    }
    // Unreachable for steps up to the last one, whose offer always applies.
    return {kResultArtwork, kLastFirstUserStep + 1};
}

int chooseExperiencedOffer(int rotation, int r, const OfferSituation& s)
{
    switch (rotation) {
    case 1: return r <= 499 ? shareOrArtwork(r, s) : kResultArtwork;
    case 2: return shareOrArtwork(r, s);
    case 3: return socialSchedule(r, s);
    case 4: return ratingSchedule(r, s);
    case 5: return s.videoMayBeOffered() ? kResultVideo1 : shareOrArtwork(r, s);
    default: return giftDrawVideoSchedule(r, s);
    }
}

int nextOfferRotation(int rotation)
{
    if (rotation < 0 || rotation >= kOfferRotationCount) rotation = 0;
    return rotation + 1 == kOfferRotationCount ? 0 : rotation + 1;
}

const char* resultTypeName(int type)
{
    switch (type) {
    case kResultGift1: return "Gift1";
    case kResultGift2: return "Gift2";
    case kResultDraw1: return "Draw1";
    case kResultDraw2: return "Draw2";
    case kResultVideo1: return "Video1";
    case kResultVideo2: return "Video2";
    case kResultRate: return "Rate";
    case kResultFacebook: return "Facebook";
    case kResultShare: return "Share";
    case kResultArtwork: return "Artwork";
    default: return "?";
    }
}

int resultTypeFromName(const char* name)
{
    if (!name) return -1;
    for (int type = kResultGift1; type <= kResultArtwork; ++type)
        if (isResultType(type) && std::strcmp(resultTypeName(type), name) == 0) return type;
    return -1;
}

} // namespace gillwick
