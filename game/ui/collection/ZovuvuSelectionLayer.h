// The skin selection screen: a strip of 63 fish (item 0 the random entry, item i skin i - 1) on a
// ScrollLayerBase. The centred item is lifted out of the strip to the middle of the screen, enlarged
// over its shadow, with its name, its music credit and the button its state calls for: select for
// the random entry and every owned skin, the grey locked button otherwise (with the secret's hint
// for a hidden skin).
//
// The owner (the hub) builds it once (create, initMainLayer), and for every opening fills the strip
// (initScrolls) and shows it (showLayer). Closing calls the close callback with the screen, whose
// tag says how it closed: 1 after a skin (or random mode) was chosen, 0 for a plain close, after
// which the owner calls destroyScrolls and hideLayer. While shown it swallows every touch and
// consumes the back key; the left and right keys step the strip one item, Enter presses the button.
//
// Every text is looked up once, when the interface is built, so scrolling allocates nothing.
#pragma once

#include "game/ui/collection/ScrollLayerBase.h"

#include "engine/core/Touch.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class Sprite;
} // namespace engine

namespace gillwick {

class IdleZovuvuLayer;
class MenuItemAutoGray;
class MenuItemImageButton;
class MenuItemSameImage;

class ZovuvuSelectionLayer : public ScrollLayerBase {
public:
    static constexpr int kItemCount = 63;
    static constexpr int kItemWindow = 63;
    static constexpr float kItemSpacing = 157;
    static constexpr float kItemXOffset = 80;
    static constexpr int kLiftedTag = 99999;
    static constexpr int kLiftedZ = kItemCount;
    static constexpr int kRandomItem = 0;
    // Button tags (btnCallback) and the screen's tag when it closes.
    static constexpr int kSelectTag = 1;
    static constexpr int kLockedTag = 4;
    static constexpr int kClosedPlainTag = 0;
    static constexpr int kClosedChosenTag = 1;

    using CloseCallback = std::function<void(engine::Node* screen)>;
    using ShareCallback = std::function<void()>;

    static engine::RefPtr<ZovuvuSelectionLayer> create()
    {
        return engine::createWithInit<ZovuvuSelectionLayer>();
    }
    bool init() override;

    // Builds the interface and sets the count label.
    void initMainLayer();
    // Fills the strip, sets its geometry and selects (and lifts) the random entry.
    void initScrolls();
    void showLayer();
    void hideLayer();
    void destroyScrolls();

    void btnCallback(engine::Node* sender);
    void hideThis();
    void shareThis();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void enableKeyInput();
    void selectionCallback(bool initial);
    void addItemToScroll(int item);
    void resetScrollItems(int centre);
    void updateCountLabel();
    void updateNameLabel();
    void updateMusicInfoLabel();
    void showHiddenDescLabel(bool show);

    void setCloseCallback(CloseCallback callback) { closeCallback = std::move(callback); }
    void setShareCallback(ShareCallback callback) { shareCallback = std::move(callback); }

    bool isShown() const { return shown; }
    // The item lifted to the middle, -1 for none; its node (a child of the screen, tagged 99999).
    int getLiftedItem() const { return liftedItem; }
    IdleZovuvuLayer* getLiftedNode() const;
    // The item the labels and buttons describe now (the selected one), -1 before any.
    int getShownItem() const { return shownItem; }
    // Whether item `item` is a skin the player does not own (the random entry never is).
    static bool isLockedItem(int item);

    MenuItemImageButton* getMainButton() const { return mainButton; }
    MenuItemAutoGray* getLockedButton() const { return lockedButton; }
    MenuItemImageButton* getShareButton() const { return shareButton; }
    MenuItemSameImage* getCloseButton() const { return closeButton; }
    engine::Label* getHiddenHint() const { return hiddenHint; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getCountLabel() const { return countLabel; }
    engine::Label* getTrackLabel() const { return trackLabel; }
    engine::Label* getWriterLabel() const { return writerLabel; }
    engine::Sprite* getShadow() const { return shadow; }
    // The design point at the middle of a button, for tools that press it like a finger.
    static engine::Vec2 worldCentreOf(const engine::Node* node);

private:
    void initUILayers();
    void initTexts();
    void putBackLiftedItem();
    void liftItem(int item);
    void updateButtons();
    // Presses the button the selected item shows (Enter).
    void pressShownButton();

    bool shown = false;
    int liftedItem = -1;
    int shownItem = -1;
    int itemWindow = 0;
    int createdFirst = -1; // the range of items made, -1 for none
    int createdLast = -1;
    CloseCallback closeCallback;
    ShareCallback shareCallback;

    // Children the screen owns for its whole life.
    engine::Menu* buttonMenu = nullptr;
    MenuItemImageButton* mainButton = nullptr;
    MenuItemAutoGray* lockedButton = nullptr;
    MenuItemImageButton* shareButton = nullptr;
    MenuItemSameImage* closeButton = nullptr;
    engine::Label* hiddenHint = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* trackLabel = nullptr;
    engine::Label* writerLabel = nullptr;
    engine::Sprite* shadow = nullptr;

    std::array<std::string, kItemCount> nameTexts;
    std::array<std::string, 3> trackTexts; // tracks 1, 4 and 7
    std::string writerText;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};

} // namespace gillwick
