/*
 * Checks the free gift from the draw to the closed layer. Plain tests cover the mapping from drawn
 * numbers to a tier and amount, and how many numbers a draw consumes. Fixture tests then drive the
 * layer with taps and frames, from closed box to coin rain, amount and OK button. Crediting is
 * tested apart from the layer, because taking the gift adds the coins and restarts the timer,
 * while the layer only shows a tier and amount handed to it.
 */
#include "game/ui/collection/FreeGiftLayer.h"
#include "game/ui/hub/FreeGiftDraw.h"

#include "CollectionTestSupport.h"
#include "engine/base/Random48.h"
#include "engine/scene/Label.h"
#include "game/services/MenuItemImageButton.h"

using gillwick::FreeGift;
using gillwick::FreeGiftLayer;

namespace {

TEST(FreeGiftDrawTest, TheDrawPicksTheTierAtItsThresholds)
{
    // `b` picks the tier and `extra` the amount within it, wrapping at the end of the range. Tier
    // 0 spans 35 to 85, so 50 gives 85 and 51 is back at 35. Tier 2 spans 100 to 200, so 118 wraps
    // to 17 and gives 117. Tiers 1 and 3 ignore `extra`.
    struct Case {
        int b;
        long extra;
        FreeGift gift;
    };
    for (const Case c :
         {Case{0, 0, {0, 35}}, Case{799, 50, {0, 85}}, Case{799, 51, {0, 35}}, Case{800, 7, {1, 100}},
          Case{949, 7, {1, 100}}, Case{950, 0, {2, 100}}, Case{994, 100, {2, 200}},
          Case{994, 101 + 17, {2, 117}}, Case{995, 3, {3, 1000}}, Case{999, 3, {3, 1000}}}) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(gillwick::freeGiftForDraw(c.b, c.extra), c.gift);
    }
}

TEST(FreeGiftDrawTest, ANewPlayersFirstGiftIsAHundredCoinsAtTierOneWhateverTheDraw)
{
    gillwick::UserInfo record;
    record.init();
    for (long seedValue : {1L, 2L, 77L, 123456L}) {
        SCOPED_TRACE(seedValue);
        // Set again on each pass, since the draw clears it.
        record.firstTimeUser = true;
        engine::Random48 random;
        random.seed(seedValue);
        const std::uint64_t before = random.state();
        EXPECT_EQ(gillwick::drawFreeGift(record, random), (FreeGift{1, 100}));
        EXPECT_FALSE(record.firstTimeUser);
        EXPECT_EQ(random.state(), before) << "the first gift draws nothing";
    }
}

TEST(FreeGiftDrawTest, LaterGiftsComeFromTheGeneratorTwoNumbersForTheDrawnAmounts)
{
    gillwick::UserInfo record;
    record.init();
    record.firstTimeUser = false;
    int tiers[4] = {};
    engine::Random48 random;
    random.seed(99);
    for (int i = 0; i < 4000; ++i) {
        // A copy of the generator taken before the draw predicts it. Equal states afterwards prove
        // that the draw consumed exactly as many numbers as the replay: two for tiers 0 and 2, one
        // for the fixed amounts.
        engine::Random48 replay = random;
        const FreeGift gift = gillwick::drawFreeGift(record, random);
        const int b = static_cast<int>(replay.next() % 1000);
        const long extra = gift.tier == 0 || gift.tier == 2 ? replay.next() : 0;
        ASSERT_EQ(gift, gillwick::freeGiftForDraw(b, extra));
        ASSERT_EQ(random.state(), replay.state());
        ++tiers[gift.tier];
    }
    // 80%, 15%, 4.5%, 0.5% of the draws.
    EXPECT_NEAR(tiers[0] / 4000.0, 0.8, 0.03);
    EXPECT_NEAR(tiers[1] / 4000.0, 0.15, 0.03);
    EXPECT_NEAR(tiers[2] / 4000.0, 0.045, 0.015);
    // About 20 of the 4000 draws are expected here, too few for a useful tolerance. The fixed seed
    // keeps the result repeatable.
    EXPECT_GT(tiers[3], 0);
}

class FreeGiftLayerTest : public collectiontest::CollectionFixture {
protected:
    // Returns a raw pointer that stays valid because the scene holds the layer once the local
    // reference is gone. The layer goes in hidden and is shown a frame later with the given gift.
    FreeGiftLayer* openGift(int tier, int coins)
    {
        auto gift = FreeGiftLayer::create();
        EXPECT_TRUE(gift);
        gift->setCloseCallback([this] { ++closes; });
        gift->setCoinRainCallback([this](int tier) { rains.push_back(tier); });
        gift->hideLayer();
        scene->addChild(gift, 100);
        step();
        gift->showLayer(tier, coins);
        step();
        return gift.get();
    }
    int closes = 0;
    std::vector<int> rains;
};

TEST_F(FreeGiftLayerTest, TwoQuickTapsOpenTheBoxOnce)
{
    FreeGiftLayer* gift = openGift(2, 150);
    // Half a second of frames shows that the box does not open by itself.
    wait(0.5f);
    EXPECT_FALSE(gift->isOpened());
    tap({320, 568});
    tap({100, 900});
    EXPECT_TRUE(gift->isOpened());
    EXPECT_EQ(plays(gillwick::kSoundGiftTap), 1);
    ASSERT_NE(gift->getGiftBox()->getCurrentAnimation(0), nullptr);
    EXPECT_EQ(gift->getGiftBox()->getCurrentAnimation(0)->name, "open");
}

TEST_F(FreeGiftLayerTest, TheBoxRainsCoinsByTierThenShowsTheAmountAndTheNextGiftsTime)
{
    // A marker no restart could leave behind, as the fixture's boot clock starts at 100000.
    UserInfo().giftUptime = -1;
    FreeGiftLayer* gift = openGift(3, 1000);
    wait(3);
    EXPECT_GT(plays(gillwick::kSoundGiftIdle1), 0) << "the idle animation's sounds";
    EXPECT_FALSE(gift->getOkButton()->isVisible());
    EXPECT_EQ(UserInfo().giftUptime, -1) << "nothing restarts before the box opens";
    tap({320, 568});
    ASSERT_TRUE(waitFor([&] { return gift->getOkButton()->isVisible(); }, 5));
    EXPECT_EQ(rains, std::vector<int>{3});
    EXPECT_EQ(plays(gillwick::kSoundGiftOpen), 1);
    for (auto* popper : gift->getPoppers())
        EXPECT_TRUE(popper->isActive());
    EXPECT_EQ(gift->getAmountLabel()->getString(), "1000");
    EXPECT_TRUE(gift->getAmountLabel()->isVisible());
    EXPECT_TRUE(gift->getCoinIcon()->isVisible());
    // The pair is centred, 16 apart.
    const engine::Rect label = gift->getAmountLabel()->getBoundingBox();
    const engine::Rect coin = gift->getCoinIcon()->getBoundingBox();
    EXPECT_NEAR(coin.origin.x - (label.origin.x + label.size.width), 16, 1e-3);
    // The midpoint between the label's left edge and the coin's right edge.
    EXPECT_NEAR((label.origin.x + coin.origin.x + coin.size.width) / 2, 320, 1e-3);

    EXPECT_EQ(UserInfo().giftUptime, -1) << "the timer restarted with the credit, not here";
    ASSERT_NE(gift->getNextGiftLabel(), nullptr);
    const std::string text = gift->getNextGiftLabel()->getString();
    EXPECT_EQ(text, gillwick::LocalizationManager::getInstance()->getLocalizationStringWithReplaceTwo(
                        "FreeGift", "6", "00"));
    // The expected text comes from the same call, so equality alone would miss a placeholder left
    // in both.
    EXPECT_EQ(text.find("{0"), std::string::npos);
    // Anchored at its bottom centre, the label's y is its lower edge, which rests on top of the OK
    // button.
    EXPECT_EQ(gift->getNextGiftLabel()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    const engine::Rect ok = gift->getOkButton()->getBoundingBox();
    EXPECT_FLOAT_EQ(gift->getNextGiftLabel()->getPositionY(), ok.origin.y + ok.size.height);
}

using TakeFreeGiftTest = collectiontest::CollectionFixture;

TEST_F(TakeFreeGiftTest, TheCoinsAndTheTimersRestartAreOneStep)
{
    UserInfo().firstTimeUser = true;
    UserInfo().coins = 20;
    UserInfo().giftWallTime = -1;
    UserInfo().giftUptime = -1;
    const FreeGift gift = gillwick::takeFreeGift();
    EXPECT_EQ(gift, (FreeGift{1, 100}));
    // Nothing runs between the two: a record stored now holds both or neither.
    EXPECT_EQ(static_cast<int>(UserInfo().coins), 120);
    EXPECT_EQ(UserInfo().giftWallTime, static_cast<int>(clock.wallSeconds()));
    EXPECT_FLOAT_EQ(UserInfo().giftUptime, static_cast<float>(clock.bootSeconds()));
    int hours = 0, minutes = 0;
    UserInfo().getRestGiftTime(hours, minutes);
    EXPECT_EQ(hours, 6);
    EXPECT_EQ(minutes, 0);
    // Leaves 59 seconds of the six hours, which count as zero whole minutes. The host's boot time
    // is a stored answer, so it must be refreshed after each advance.
    clock.advance(21600 - 59);
    answerBootClock();
    UserInfo().getRestGiftTime(hours, minutes);
    EXPECT_EQ(hours * 60 + minutes, 0) << "a gift less than a minute away is ready";
    clock.advance(59);
    answerBootClock();
    UserInfo().getRestGiftTime(hours, minutes);
    EXPECT_EQ(hours * 60 + minutes, 0) << "ready 21,600 seconds later";
}

TEST_F(FreeGiftLayerTest, OkClosesOnceAndLetsTouchesThrough)
{
    int below = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // Sits beneath the gift layer and counts the touches that get past it.
    auto ground = engine::Layer::create();
    scene->addChild(ground, -1);
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, ground.get());

    FreeGiftLayer* gift = openGift(0, 40);
    tap({320, 568});
    ASSERT_TRUE(waitFor([&] { return gift->getOkButton()->isVisible(); }, 5));
    EXPECT_EQ(below, 0);
    tapNode(gift->getOkButton());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gift->getOkButton()->isVisible());
    EXPECT_FALSE(gift->getAmountLabel()->isVisible());
    EXPECT_FALSE(gift->getCoinIcon()->isVisible());
    for (auto* popper : gift->getPoppers())
        EXPECT_FALSE(popper->isActive());
    tap({320, 568});
    // One in total: this tap came through, and the tap on OK did not.
    EXPECT_EQ(below, 1);
}

} // namespace
