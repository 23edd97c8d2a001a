// What the free gift holds: a tier (0 to 3, how rich the gift is; it picks the coin rain) and its
// coins. A new player's first gift is always 100 coins at tier 1; otherwise one draw of 1000 picks
// the tier, and tiers 0 and 2 draw their amount.
#pragma once

namespace engine {
class Random48;
} // namespace engine

namespace gillwick {

class UserInfo;

struct FreeGift {
    int tier = 0;
    int amount = 0;
    bool operator==(const FreeGift&) const = default;
};

// The gift for draw `b` (0..999); `extra` is the next number of the generator, which tiers 0 and 2
// take their amount from.
FreeGift freeGiftForDraw(int b, long extra);

// Draws the gift from `random` (the first-gift rule clears the record's firstTimeUser).
FreeGift drawFreeGift(UserInfo& record, engine::Random48& random);

// The hub's coin draw: the gift drawn from the game's generator, its coins credited and the gift
// timer restarted together, the coin achievement checked, analytics and the trace told.
FreeGift takeFreeGift();

} // namespace gillwick
