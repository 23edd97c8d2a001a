// The vending machine: for 100 coins the player draws a random skin, watches the machine shake and
// pop a capsule ball, and sees the skin, marked new or already owned. From the result the player
// can play at once with it, draw again, share, or close.
//
// The machine's four animations play one after another (each finished one starts the next); its
// "ball_pop" event brings the result. The hub creates the screen once, hidden, opens it from the
// result screen's draw offer (made only with 100 coins or more) and receives its callbacks; an
// unset callback is never called. Buttons are told apart by tags.
#pragma once

#include "game/services/Confetti.h"

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace engine {
class Label;
class Menu;
class MenuItem;
class SkeletonAnimation;
struct SkeletonEvent;
} // namespace engine

namespace gillwick {

class MenuItemAutoGray;
class MenuItemImageButton;
class MenuItemSameImage;

class ZovuvuMakerLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;
    using UiChangeCallback = std::function<void(int mode)>;
    // Button tags.
    enum Tag : int {
        kDrawTag = 0,
        kPlayTag = 1,
        kShareTag = 2,
        kAgainTag = 3,
        kCloseTag = 4,
        kShareOfferedTag = 5,
        kVideoShareTag = 6
    };
    static constexpr int kNameTag = 9998;
    static constexpr int kFishTag = 9999;
    static constexpr int kStageIdle = -1;
    static constexpr int kLastStage = 4;

    static engine::RefPtr<ZovuvuMakerLayer> create() { return engine::createWithInit<ZovuvuMakerLayer>(); }
    bool init() override;
    void initMainLayer();
    void initParticles();

    void showLayer();
    void hideLayer();
    void btnCallback(engine::Node* sender);
    // Starts a draw. It is paid when its skin comes out, in the same step as the unlock, so a store
    // of the record while the machine runs (a trip to the background) holds neither.
    void processToStartMachine();
    // The machine's next animation, while a draw runs.
    void startMachine();
    // The drawn skin: chosen, paid for, unlocked and shown.
    void showResult();
    // Shows skin `skin` (0..61) as the draw's result; `owned` says whether the player had it
    // before this draw.
    void showResultUI(int skin, bool owned, bool closeVisible);
    void hideResultButtons();
    void removeZovuvuSkin();
    void setMachineSkin();
    void playThis();
    void hideThis();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void setCloseCallback(Callback callback) { closeCallback = std::move(callback); }
    void setPlayCallback(Callback callback) { playCallback = std::move(callback); }
    void setShareCallback(Callback callback) { shareCallback = std::move(callback); }
    void setVideoShareCallback(Callback callback) { videoShareCallback = std::move(callback); }
    void setUiChangeCallback(UiChangeCallback callback) { uiChangeCallback = std::move(callback); }
    void setDrawStartCallback(Callback callback) { drawStartCallback = std::move(callback); }
    void setButtonPressedCallback(Callback callback) { buttonPressedCallback = std::move(callback); }

    int getStage() const { return stage; }
    bool isDrawing() const { return drawing; }
    bool isShown() const { return shown; }
    // The drawn skin + 1; 0 before the first result.
    int getDrawnItem() const { return drawnItem; }
    engine::SkeletonAnimation* getMachine() const { return machine; }
    engine::SkeletonAnimation* getLight() const { return light; }
    engine::MenuItem* getButton(int tag) const;
    MenuItemAutoGray* getAgainButton() const { return againButton; }
    engine::Label* getResultLabel() const { return resultLabel; }
    const Confetti& getConfetti() const { return confetti; }

private:
    void onMachineEvent(const engine::SkeletonEvent& event);
    void callUiChange(int mode);
    static void call(const Callback& callback);

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;
    float layoutScale = 1;
    int stage = kStageIdle;
    bool shown = false;
    bool drawing = false; // from the draw button until its skin comes out
    int drawnItem = 0;
    engine::SkeletonAnimation* light = nullptr; // children
    engine::SkeletonAnimation* machine = nullptr;
    engine::Menu* menu = nullptr;
    MenuItemImageButton* drawButton = nullptr;
    MenuItemImageButton* playButton = nullptr;
    MenuItemImageButton* shareButton = nullptr;
    MenuItemImageButton* videoShareButton = nullptr;
    MenuItemAutoGray* againButton = nullptr;
    MenuItemSameImage* closeButton = nullptr;
    engine::Label* resultLabel = nullptr;
    Confetti confetti{};
    Callback closeCallback;
    Callback playCallback;
    Callback shareCallback;
    Callback videoShareCallback;
    UiChangeCallback uiChangeCallback;
    Callback drawStartCallback;
    Callback buttonPressedCallback;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};

} // namespace gillwick
