// The base of the game's modal popups: a rounded panel of a chosen height, touch swallowing and
// closing on the back key. Without a panel it is an invisible blocker that swallows every touch
// while its input is on (the hub's empty popup).
//
// While input is enabled the popup registers a swallowing touch listener (every touch that begins
// is taken and goes no further down) and a key listener; the back key then stops the event and
// closes the popup (removeSelf). Closing is always removal from the parent.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace gillwick {

class MenuItemImageButton;

class PopupBase : public engine::Layer {
public:
    static constexpr const char* kCapArt = "popup_round.png";
    static constexpr const char* kMiddleArt = "popup_middle.png";
    static constexpr const char* kButtonArt = "button_middle_white.png";
    static constexpr const char* kButtonPressedArt = "button_middle_white_click.png";
    static constexpr int kPanelDepth = 1;

    static engine::RefPtr<PopupBase> create() { return engine::createWithInit<PopupBase>(); }
    // Records the screen's geometry; draws nothing.
    bool init() override;

    // Builds the panel: a middle part `height` tall centred on the screen, with a cap on each end.
    void setBackground(float height);

    // On: the swallowing touch listener and the back key; off: every listener of the popup removed.
    void setEnbleTouch(bool enable);
    bool isInputEnabled() const { return inputEnabled; }

    // The back key leaves a popup that does not close by it in place, still consumed. On by default.
    void setClosedByBackKey(bool closes) { closedByBackKey = closes; }

    // The button sound, then the popup leaves its parent.
    virtual void removeSelf(engine::Node* sender);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    float getPanelTop() const { return panelTop; }
    float getPanelBottom() const { return panelBottom; }
    float getPanelWidth() const { return panelWidth; }
    engine::Layer* getPanelLayer() const { return panelLayer; }

protected:
    // The share button and the play button side by side on the panel's bottom edge, each in its
    // own menu added to `parent` at depth 1. Either pointer may come back null (missing art).
    struct ButtonRow {
        MenuItemImageButton* share = nullptr;
        MenuItemImageButton* play = nullptr;
        float buttonHeight = 0;
    };
    ButtonRow addButtonRow(engine::Node* parent, engine::MenuItem::Callback share,
                           engine::MenuItem::Callback play);

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;
    float panelTop = 0;
    float panelBottom = 0;
    float panelWidth = 0;
    bool inputEnabled = false;
    engine::Layer* panelLayer = nullptr; // a child

private:
    bool closedByBackKey = true;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};

} // namespace gillwick
