#include "game/ui/hub/FreeGiftDraw.h"

#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"

#include "engine/base/Random48.h"
#include "engine/core/Trace.h"

namespace gillwick {

namespace {
constexpr int kDrawRange = 1000;
constexpr FreeGift kFirstGift{1, 100};
constexpr int kTier0Base = 35;
constexpr int kTier0Spread = 51; // 35..85
constexpr int kTier1Amount = 100;
constexpr int kTier2Base = 100;
constexpr int kTier2Spread = 101; // 100..200
constexpr int kTier3Amount = 1000;
constexpr int kEconomyGift = 1;
} // namespace

FreeGift freeGiftForDraw(int b, long extra)
{
    if (b <= 799) return {0, kTier0Base + static_cast<int>(extra % kTier0Spread)};
    if (b <= 949) return {1, kTier1Amount};
    if (b <= 994) return {2, kTier2Base + static_cast<int>(extra % kTier2Spread)};
    return {3, kTier3Amount};
}

FreeGift drawFreeGift(UserInfo& record, engine::Random48& random)
{
    if (record.firstTimeUser) {
        record.firstTimeUser = false;
        return kFirstGift;
    }
    const int b = static_cast<int>(random.next() % kDrawRange);
    // Only tiers 0 and 2 draw a second number.
    const bool drawsAmount = b <= 799 || (b >= 950 && b <= 994);
    return freeGiftForDraw(b, drawsAmount ? random.next() : 0);
}

FreeGift takeFreeGift()
{
    UserInfo* record = UserInfo::getInstance();
    const FreeGift gift = drawFreeGift(*record, engine::Random48::getInstance());
    // The coins and the timer's restart are one step: a record stored between them (a trip to the
    // background before the box opens) would pay the gift again at the next launch.
    record->coins += gift.amount;
    record->giftWallTime = SocialX::getInstance()->getCurrentTime();
    record->giftUptime = SocialX::getInstance()->getCurrentTimeSinceLastBootInSec();
    record->checkAchievement28();
    TapjoyX::getInstance()->logEventInEconomy(kEconomyGift, gift.tier);
    engine::Trace::emit("gift",
                        {{"tier", gift.tier}, {"amount", gift.amount}, {"coins", int(record->coins)}});
    // Kept at once, coins and timer together.
    record->storeProgress();
    return gift;
}

} // namespace gillwick
