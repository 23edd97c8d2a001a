// The credits: a roll of the people who made the game on an orange background, under a fixed
// frame with the studio's homepage and video-channel buttons. At the end of the roll a hidden fish
// shows; tapping it unlocks the achievement for finding it (once: afterwards it shows but does
// nothing, and no light points at it).
//
// Created for each showing; the owner adds it, calls enableLayerTouch and is told through the
// close callback when it has gone.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"
#include "game/ui/meta/ModalInput.h"

#include <functional>
#include <string>

namespace engine {
class ClippingRectangleNode;
class Label;
class Menu;
class Sprite;
} // namespace engine

namespace gillwick {

class MenuItemSameImage;

class CreditLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void(CreditLayer*)>;
    static constexpr float kRollDelaySeconds = 0.5f;
    static constexpr float kRollSeconds = 25;
    // Where the roll's last line stops, as a share of the visible height, and how near counts.
    static constexpr float kStopHeight = 0.65f;
    static constexpr float kStopTolerance = 3;
    static constexpr float kFishShowDelay = 0.3f;
    static constexpr int kCreditsAchievement = 6;

    static engine::RefPtr<CreditLayer> create() { return engine::createWithInit<CreditLayer>(); }
    bool init() override;
    void initBackgroundLayer();
    void initMovingLayer();
    void initUILayer();

    // A swallowing touch listener and the back key.
    void enableLayerTouch();
    void disableLayerTouch();
    bool isInputEnabled() const { return input_.isEnabled(); }
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void moveToHomepage();
    void moveToYoutube();
    // The hidden fish was tapped.
    void getAchievement();
    // The roll has stopped and the fish shows: the light points at it while it is still a secret.
    void bouncingButton();
    // The button sound, the close callback when set, then away.
    void removeThis();

    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }

    engine::Layer* getRollingLayer() const { return rollingLayer_; }
    engine::Node* getLastLine() const { return lastLine_; }
    engine::Menu* getHiddenFish() const { return hiddenFish_; }
    MenuItemSameImage* getFishButton() const { return fishButton_; }
    engine::Sprite* getPointerLight() const { return pointerLight_; }
    bool isRolling() const;
    // The last line's height on the screen, from the visible origin.
    float lastLineScreenY() const;

private:
    void checkRoll(float dt);
    void stopRoll();
    engine::Label* addRollLabel(const std::string& text, float size, engine::Color3B colour, float& y);

    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    engine::ClippingRectangleNode* rollWindow_ = nullptr; // a child
    engine::Layer* rollingLayer_ = nullptr;               // in the window
    engine::Node* lastLine_ = nullptr;                    // on the rolling layer
    engine::Menu* hiddenFish_ = nullptr;                  // on the rolling layer
    MenuItemSameImage* fishButton_ = nullptr;
    float fishDrop_ = 0;   // from the last line's top down to the hidden fish's foot
    float stopHeight_ = 0; // where the last line stops, above the visible origin
    engine::Sprite* pointerLight_ = nullptr; // on the rolling layer while it points
    CloseCallback closeCallback_;
    float lastSeenY_ = 0;
    bool removed_ = false;
    ModalInput input_;
};

} // namespace gillwick
