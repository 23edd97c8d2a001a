// The full-screen poster of one achievement over a background in the achievement's colour. The
// title screen shows the bare poster. Opened from the achievement pages, it also gets an overlay
// (initUILayer): a close button, the achievement's name and description, a button that makes this
// poster the title poster and a share button that hands a capture of the bare poster to the
// host's share sheet. A tap outside the buttons hides or shows the overlay.
//
// The opener calls create, initMainLayerWithType(n), initUILayer, enableLayerTouch, sets the close
// callback and adds the layer. The layer removes itself on its close button or the back key.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"
#include "game/ui/meta/ModalInput.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class LayerColor;
class Menu;
class Sprite;
} // namespace engine

namespace gillwick {

class MenuItemSameImage;

class PosterLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void(PosterLayer*)>;
    static constexpr float kOverlayFadeSeconds = 0.7f;
    static constexpr std::uint8_t kOverlayDim = 150;
    static constexpr int kOverlayDepth = 150;
    static constexpr const char* kShareFile = "share.png";

    static engine::RefPtr<PosterLayer> create() { return engine::createWithInit<PosterLayer>(); }
    bool init() override;

    // Builds the poster of achievement number n (1 to 31); other numbers build nothing.
    void initMainLayerWithType(int n);
    // Builds the overlay over the poster and fades it in.
    void initUILayer();
    int getPosterType() const { return posterType_; }

    // The touch (a tap toggles the overlay) and the back key (closes); both swallowed.
    void enableLayerTouch();
    void disableLayerTouch();
    bool isInputEnabled() const { return input_.isEnabled(); }
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Plays the button sound, calls the close callback when set and leaves its parent.
    void removeThis();
    // The title button: this poster becomes the title poster. A null sender is ignored.
    void setTitle(engine::Node* sender);
    // The share button: the overlay hides while the screen is captured to "share.png".
    void setShare();
    // The capture's result: the share sheet gets the picture when it was written; the overlay
    // comes back either way.
    void afterCaptured(bool succeeded, const std::string& path);

    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }

    // Shows or hides the overlay (what a tap does).
    void toggleOverlay();
    bool isOverlayShown() const { return overlayShown_; }
    engine::Layer* getOverlay() const { return overlay_; }
    engine::Sprite* getTitleCheck() const { return titleCheck_; }
    engine::Menu* getTitleMenu() const { return titleMenu_; }
    MenuItemSameImage* getTitleButton() const { return titleButton_; }
    MenuItemSameImage* getShareButton() const { return shareButton_; }
    MenuItemSameImage* getCloseButton() const { return closeButton_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::Label* getDescriptionLabel() const { return descriptionLabel_; }
    // The poster's picture, null until built.
    engine::Sprite* getPicture() const { return picture_; }

    // The image of poster n: a file of its own for 10, 11, 12 and 29 to 31, a sheet frame otherwise.
    static std::string posterImageName(int n);
    // The colour the poster's logo is printed in; posters 10, 11, 12 and 29 to 31 carry no logo.
    static engine::Color3B logoTint(int n);
    static bool carriesLogo(int n);

private:
    void setOverlayShown(bool shown);

    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    engine::Layer* overlay_ = nullptr;     // children while the layer lives
    engine::Sprite* titleCheck_ = nullptr; // on the overlay
    engine::Menu* titleMenu_ = nullptr;    // on the overlay
    MenuItemSameImage* titleButton_ = nullptr;
    MenuItemSameImage* shareButton_ = nullptr;
    MenuItemSameImage* closeButton_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* descriptionLabel_ = nullptr;
    engine::Sprite* picture_ = nullptr; // a child while the layer lives
    CloseCallback closeCallback_;
    int posterType_ = -1;
    bool overlayShown_ = false;
    bool removed_ = false;
    ModalInput input_;
};

} // namespace gillwick
