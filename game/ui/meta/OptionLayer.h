// The options screen: two switches (sound, reminders) and three buttons (the tutorial again, the
// studio's Facebook page, the credits), and a close button. It shows the controls and reports the
// presses through the callbacks its owner supplies, one per control tag; the one thing it decides
// itself is the hidden achievement for switching the sound a hundred times in one screen.
//
// The hub builds it once, hidden, and shows and hides it; while shown it takes every touch and the
// back key closes it.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemToggle;
} // namespace engine

namespace gillwick {

class MenuItemSameImage;

class OptionLayer : public engine::Layer {
public:
    using ControlCallback = std::function<void(engine::Node*)>;
    using HideCallback = std::function<void(OptionLayer*)>;
    // Control tags.
    enum Tag : int {
        kSoundTag = 0,
        kNotificationTag = 1,
        kTutorialTag = 3,
        kFacebookTag = 4,
        kCreditTag = 5
    };
    static constexpr int kTagCount = 6;
    static constexpr int kSwitchesForAchievement = 100;
    static constexpr float kCountRiseSeconds = 0.5f;
    static constexpr float kCountFadeSeconds = 0.55f;

    static engine::RefPtr<OptionLayer> create() { return engine::createWithInit<OptionLayer>(); }
    bool init() override;
    void initMainLayer();

    // A switch was pressed: it already shows its new state.
    void setToggleButton(engine::Node* toggle);
    // One of the three buttons was pressed.
    void btnCallback(engine::Node* button);
    // The button sound, the hide callback when set, then hidden.
    void hideThis();
    void setVisible(bool visible) override;
    bool isShown() const { return shown_; }
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The callback of the control with `tag`; other tags are ignored.
    void setCallback(int tag, ControlCallback callback);
    void setHideCallback(HideCallback callback) { hideCallback_ = std::move(callback); }

    // The switches' states follow the sound manager and the record when the screen is built; the
    // owner may set them again (0 on, 1 off).
    void setSwitchState(int tag, int state);
    int getSwitchState(int tag) const;
    int getSoundSwitchCount() const { return soundSwitchCount_; }
    engine::MenuItemToggle* getSwitch(int tag) const;
    engine::Node* getControl(int tag) const;
    MenuItemSameImage* getCloseButton() const { return closeButton_; }

private:
    void addControl(engine::MenuItem* control, int tag, engine::Vec2 position, const char* labelKey);
    void showSwitchCount(engine::Node* toggle);

    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    engine::Layer* mainLayer_ = nullptr; // children
    engine::Menu* menu_ = nullptr;
    MenuItemSameImage* closeButton_ = nullptr;
    int soundSwitchCount_ = 0;
    bool shown_ = false;
    std::array<ControlCallback, kTagCount> callbacks_;
    HideCallback hideCallback_;
    std::array<engine::Node*, kTagCount> controls_{}; // items of the menu
    float gridScale_ = 1;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

} // namespace gillwick
