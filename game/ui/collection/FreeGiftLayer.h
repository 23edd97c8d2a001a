// The free gift: a gift box the player taps open, the coins it held, and when the next gift comes.
// The hub has already drawn the gift and credited its coins when it opens the screen
// (showLayer(tier, coins)); the box's animation events drive the rest: its idle sounds, the coin
// rain (the hub's, by tier) and the party poppers, after which the amount shows and the gift timer
// starts again. OK closes the screen through the close callback.
//
// Built once by the hub and kept hidden between gifts. While shown it takes every touch.
#pragma once

#include "game/services/Confetti.h"

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace engine {
class Label;
class Menu;
class SkeletonAnimation;
class Sprite;
struct SkeletonEvent;
} // namespace engine

namespace gillwick {

class MenuItemImageButton;

class FreeGiftLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void()>;
    using CoinRainCallback = std::function<void(int tier)>;
    static constexpr int kBoxDepth = 100;
    static constexpr int kNextGiftHours = 6;

    static engine::RefPtr<FreeGiftLayer> create() { return engine::createWithInit<FreeGiftLayer>(); }
    bool init() override;
    void initMainLayer();
    void initParticles();

    void showLayer(int tier, int coins);
    void hideLayer();
    // On: a touch listener that swallows every touch; off: none.
    void setEnableLayer(bool enable);
    // The box's skeleton skin, one of three at random.
    void setRandomSkin();
    void popTheBox();
    void showResultUI();
    // The OK button.
    void btnCallback(engine::Node* sender);

    void setCloseCallback(CloseCallback callback) { closeCallback = std::move(callback); }
    void setCoinRainCallback(CoinRainCallback callback) { coinRainCallback = std::move(callback); }

    int getTier() const { return tier; }
    int getCoins() const { return coins; }
    bool isOpened() const { return opened; }
    engine::SkeletonAnimation* getGiftBox() const { return giftBox; }
    MenuItemImageButton* getOkButton() const { return okButton; }
    engine::Label* getAmountLabel() const { return amountLabel; }
    engine::Sprite* getCoinIcon() const { return coinIcon; }
    engine::Label* getNextGiftLabel() const { return nextGiftLabel; }
    const Confetti& getPoppers() const { return poppers; }

private:
    void onBoxEvent(const engine::SkeletonEvent& event);

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;
    int tier = 0;
    int coins = 0;
    bool opened = false;
    engine::SkeletonAnimation* giftBox = nullptr; // children
    engine::Menu* okMenu = nullptr;
    MenuItemImageButton* okButton = nullptr;
    engine::Label* amountLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* nextGiftLabel = nullptr;
    Confetti poppers{};
    CloseCallback closeCallback;
    CoinRainCallback coinRainCallback;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};

} // namespace gillwick
