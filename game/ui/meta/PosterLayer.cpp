/*
 * Shows one achievement's poster full screen and, above it, an overlay with its name, its
 * description and buttons to close it, make it the title poster or share it.
 * initMainLayerWithType() has to run first: it picks the poster and draws the picture, and
 * initUILayer() builds the overlay for that choice. posterType_ holds the choice counted from 0,
 * while image names, string keys and the saved title poster count from 1. Sharing hides the
 * overlay, captures the screen and brings the overlay back once the capture reports.
 */
#include "game/ui/meta/PosterLayer.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/services/VisibleFit.h"
#include "game/ui/meta/TooltipLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace gillwick {

namespace {
constexpr int kBackgroundDepth = 0;
constexpr int kPosterDepth = 10;
constexpr int kLogoDepth = 10;
constexpr int kUnderLogoDepth = 9;
constexpr int kTooltipDepth = 100;
constexpr float kSmallPosterScale = 0.7f;
constexpr float kLogoHeight = 0.14f;               // of the visible height
constexpr float kBottomBandHeight = 300.0f / 1136; // of the visible height
constexpr float kCloseInset = 20;
constexpr float kButtonSpread = 0.7f; // of a button's width, each side of the middle
constexpr float kButtonHeight = 1.5f; // of a button's height
constexpr float kNameFontSize = 33;
constexpr float kDescriptionFontSize = 32;
constexpr float kTextMargin = 12; // beside the name and the description where they fill the width

// Pads the number to two digits, so "AchievementName" and 7 give "AchievementName07". The buffer
// holds 39 characters, and a longer key would be cut off.
std::string keyWithNumber(const char* prefix, int n)
{
    char key[40];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return key;
}

// Puts the menu at its parent's origin, so that the item's position can be given directly in the
// parent's coordinates.
engine::RefPtr<engine::Menu> menuAtOrigin(engine::MenuItem* item)
{
    auto menu = engine::Menu::create({item});
    if (menu) menu->setPosition(0, 0);
    return menu;
}
} // namespace

// False for posters 10 to 12 and 29 to 31. initMainLayerWithType() stops at that point for them,
// so any part drawn for every poster has to be added before the check.
bool PosterLayer::carriesLogo(int n)
{
    return !(n == 10 || n == 11 || n == 12 || (n >= 29 && n <= 31));
}

// The table is ordered by poster number, so poster 4 takes entry 3, the orange {239, 125, 27}.
// White leaves the logo art's own colours unchanged and is also the answer for a number outside 1
// to 31.
engine::Color3B PosterLayer::logoTint(int n)
{
    static constexpr std::array<engine::Color3B, 31> tints = {{
        {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {239, 125, 27},  {198, 198, 198}, {244, 200, 48},
        {120, 255, 209}, {7, 94, 63},     {251, 228, 71},  {255, 255, 255}, {255, 255, 255}, {22, 126, 251},
        {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
        {255, 237, 196}, {255, 255, 255}, {76, 130, 72},   {255, 255, 255}, {255, 189, 64},  {0, 0, 0},
        {255, 255, 255}, {255, 255, 255}, {0, 181, 156},   {255, 253, 106}, {255, 255, 255}, {255, 255, 255},
        {255, 255, 255},
    }};
    if (n < 1 || n > static_cast<int>(tints.size())) return {255, 255, 255};
    return tints[static_cast<std::size_t>(n - 1)];
}

std::string PosterLayer::posterImageName(int n)
{
    char name[32];
    // The extension must match the art: poster 7 gives "GW_gameposter_07.png", poster 11
    // "GW_gameposter_11.jpg".
    std::snprintf(name, sizeof name, "GW_gameposter_%02d.%s", n, (n == 11 || n == 12) ? "jpg" : "png");
    return name;
}

bool PosterLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    closeCallback_ = nullptr;
    return true;
}

void PosterLayer::initMainLayerWithType(int n)
{
    // The overlay goes with the other children, so each pointer into it is cleared below. A null
    // overlay_ is also what lets initUILayer() build again for the new poster.
    removeAllChildren();
    overlay_ = nullptr;
    titleCheck_ = nullptr;
    titleMenu_ = nullptr;
    titleButton_ = shareButton_ = closeButton_ = nullptr;
    nameLabel_ = descriptionLabel_ = nullptr;
    picture_ = nullptr;
    overlayShown_ = false;
    // Stored before the range check: a number of 0 leaves -1 here, on which initUILayer(),
    // setTitle() and setShare() all return early.
    posterType_ = n - 1;
    if (n < 1 || n > kAchievementCount) return;

    Color3B colour = kAchievementColors[static_cast<std::size_t>(n - 1)];
    if (auto background = engine::LayerColor::create({colour, 255})) addChild(background, kBackgroundDepth);

    // This layer's children are placed with the visible origin added, unlike those of the overlay,
    // which is itself moved to that origin.
    engine::Vec2 centre = visibleOrigin_ + engine::Vec2(visibleSizeHalf_.width, visibleSizeHalf_.height);
    if (auto poster = engine::MenuItemImage::spriteFor(posterImageName(n))) {
        poster->setPosition(centre);
        if (n >= 16 && n <= 18) poster->setScale(kSmallPosterScale);
        addChild(poster, kPosterDepth);
        picture_ = poster.get();
    }
    if (n == 20) {
        if (auto part = engine::MenuItemImage::spriteFor("GW_gameposter_20-2.png")) {
            // Anchored at the middle of its right side, so the part stays flush with the right
            // edge of the visible area whatever its width. Its depth of 9 puts it below the
            // poster's 10.
            part->setAnchorPoint({1, 0.5f});
            part->setPosition(visibleOrigin_ + engine::Vec2(visibleSize_.width, visibleSizeHalf_.height));
            addChild(part, kUnderLogoDepth);
        }
    }
    if (!carriesLogo(n)) return;
    engine::Vec2 logoAt =
        visibleOrigin_ + engine::Vec2(visibleSizeHalf_.width, visibleSize_.height * kLogoHeight);
    if (auto logo = engine::MenuItemImage::spriteFor("GW_gameposter_logo.png")) {
        logo->setColor(logoTint(n));
        logo->setPosition(logoAt);
        addChild(logo, kLogoDepth);
    }
    if (n == 8) {
        if (auto part = engine::MenuItemImage::spriteFor("GW_gameposter_08-2.png")) {
            // Shares the logo's position, so the two move together if kLogoHeight changes.
            part->setPosition(logoAt);
            addChild(part, kUnderLogoDepth);
        }
    }
}

void PosterLayer::initUILayer()
{
    // Does nothing when the overlay already exists or no valid poster has been chosen.
    if (overlay_ || posterType_ < 0 || posterType_ >= kAchievementCount) return;
    const int n = posterType_ + 1;
    auto overlay = engine::Layer::create();
    // From here on, positions run from the lower left corner of the visible area.
    overlay->setPosition(visibleOrigin_);
    addChild(overlay, kOverlayDepth);
    overlay_ = overlay.get();

    // Faded to the dim level, and faded fully in, once everything is built.
    std::vector<engine::Node*> dimmed;
    std::vector<engine::Node*> opaque;

    float closeHeight = 0;
    float closeReach = 0; // from the left edge
    // Built first because the top band's height and the name's position and width are derived from
    // this button's size.
    if (auto close = MenuItemSameImage::create("GW_UI_x.png", [this](engine::Node*) { removeThis(); })) {
        const engine::Size size = close->getContentSize();
        closeHeight = size.height;
        closeReach = size.width + kCloseInset;
        close->setPosition(size.width * 0.5f + kCloseInset,
                           visibleSize_.height - size.height * 0.5f - kCloseInset);
        close->setOpacity(0);
        overlay_->addChild(menuAtOrigin(close.get()));
        closeButton_ = close.get();
        dimmed.push_back(close.get());
    }
    if (auto band = engine::LayerColor::create({0, 0, 0, 255}, visibleSize_.width, 2 * closeHeight)) {
        // The band is twice the button's height and ends at the top edge. For a button 60 high it
        // covers the top 120, and the name, centred 60 below the edge, sits in its middle.
        band->setPosition(0, visibleSize_.height - 2 * closeHeight);
        band->setOpacity(0);
        overlay_->addChild(band);
        dimmed.push_back(band.get());
    }
    if (auto band = engine::LayerColor::create({0, 0, 0, 255}, visibleSize_.width,
                                               visibleSize_.height * kBottomBandHeight)) {
        band->setPosition(0, 0);
        band->setOpacity(0);
        overlay_->addChild(band);
        dimmed.push_back(band.get());
    }

    engine::Size titleSize;
    if (auto title = MenuItemSameImage::create("GW_gillposter_main.png",
                                               [this](engine::Node* sender) { setTitle(sender); })) {
        titleSize = title->getContentSize();
        // Both buttons are spaced by the title button's size. At a width of 200 the centres lie
        // 140 to either side of the middle, which leaves 80 between buttons of that width.
        title->setPosition(visibleSizeHalf_.width - titleSize.width * kButtonSpread,
                           titleSize.height * kButtonHeight);
        title->setOpacity(0);
        auto menu = menuAtOrigin(title.get());
        overlay_->addChild(menu);
        titleMenu_ = menu.get();
        titleButton_ = title.get();
        opaque.push_back(title.get());
    }
    if (auto share =
            MenuItemSameImage::create("GW_gillposter_share.png", [this](engine::Node*) { setShare(); })) {
        share->setPosition(visibleSizeHalf_.width + titleSize.width * kButtonSpread,
                           titleSize.height * kButtonHeight);
        share->setOpacity(0);
        overlay_->addChild(menuAtOrigin(share.get()));
        shareButton_ = share.get();
        opaque.push_back(share.get());
    }
    if (auto check = engine::MenuItemImage::spriteFor("GW_gillposter_v.png")) {
        if (titleButton_) check->setPosition(titleButton_->getPosition());
        check->setOpacity(0);
        // Visibility, not opacity, tells whether this is the title poster. The mark is faded in
        // even while hidden, so setTitle() only has to make it visible.
        check->setVisible(UserInfo::getInstance()->titlePoster == n);
        overlay_->addChild(check);
        titleCheck_ = check.get();
        opaque.push_back(check.get());
    }

    LocalizationManager* strings = LocalizationManager::getInstance();
    const std::string font = currentFontPath();
    if (auto name = engine::Label::createWithTTF(
            strings->getLocalizationString(keyWithNumber("AchievementName", n)), font, kNameFontSize)) {
        name->setAnchorPoint({0.5f, 0.5f});
        // One line in its band beside the close button: a longer one is drawn smaller.
        fitLabelToWidth(name.get(), visibleSize_.width - 2 * std::max(kTextMargin, closeReach));
        name->setPosition(visibleSizeHalf_.width, visibleSize_.height - closeHeight);
        name->setOpacity(0);
        overlay_->addChild(name);
        nameLabel_ = name.get();
        opaque.push_back(name.get());
    }
    if (auto description =
            engine::Label::createWithTTF(strings->getLocalizationString(keyWithNumber("AchievementDesc", n)),
                                         font, kDescriptionFontSize)) {
        description->setAnchorPoint({0.5f, 0.5f});
        fitLabelToWidth(description.get(), visibleSize_.width - 2 * kTextMargin);
        // Centres the description as far above the bottom edge as the name label is tall, so the
        // name has to be built before it.
        description->setPosition(visibleSizeHalf_.width,
                                 nameLabel_ ? nameLabel_->getContentSize().height : 0);
        description->setOpacity(0);
        overlay_->addChild(description);
        descriptionLabel_ = description.get();
        opaque.push_back(description.get());
    }

    overlayShown_ = true;
    for (engine::Node* node : dimmed)
        node->runAction(engine::FadeTo::create(kOverlayFadeSeconds, kOverlayDim));
    for (engine::Node* node : opaque)
        node->runAction(engine::FadeIn::create(kOverlayFadeSeconds));
}

void PosterLayer::enableLayerTouch()
{
    input_.enable(
        this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); },
        [this] { toggleOverlay(); });
}

void PosterLayer::disableLayerTouch()
{
    input_.disable();
}

void PosterLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // The release is consumed before closing, so that a screen underneath does not act on the same
    // key press.
    if (!input_.isEnabled() || key != engine::KeyCode::Back) return;
    if (event) event->stopPropagation();
    removeThis();
}

void PosterLayer::removeThis()
{
    // Closing can be asked for by both the button and the back key; the flag makes the sound, the
    // callback and the removal happen once.
    if (removed_) return;
    removed_ = true;
    // The callback or the removal may drop the last other reference, and this method still uses
    // the poster afterwards.
    engine::RefPtr<PosterLayer> keep(this);
    disableLayerTouch();
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (closeCallback_) {
        // The callback runs while the poster is still in the tree. It is copied first so that it
        // may replace closeCallback_ while running.
        CloseCallback callback = closeCallback_;
        callback(this);
    }
    removeFromParent();
}

void PosterLayer::toggleOverlay()
{
    // Has no effect until initUILayer() has built an overlay.
    if (overlay_) setOverlayShown(!overlayShown_);
}

void PosterLayer::setOverlayShown(bool shown)
{
    overlayShown_ = shown;
    if (overlay_) overlay_->setVisible(shown);
}

void PosterLayer::setTitle(engine::Node* sender)
{
    if (!sender || posterType_ < 0) return;
    const int n = posterType_ + 1;
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (titleCheck_) titleCheck_->setVisible(true);
    // Replaces the earlier choice, as a single number is kept. A poster opened later compares
    // itself with it in initUILayer().
    UserInfo::getInstance()->titlePoster = n;

    if (auto tooltip = TooltipLayer::create()) {
        const engine::Size size = sender->getContentSize();
        const engine::Vec2 at = titleButton_ ? titleButton_->getPosition() : sender->getPosition();
        // The tooltip points one button height above the button's centre: for a button 100 high at
        // y 150 that is 250, or 50 above its top edge. As a child of the overlay it shares the
        // button's coordinates and is hidden along with it.
        tooltip->initWithStringKey({at.x, at.y + size.height}, size.width, 0);
        tooltip->enableLayerTouch();
        if (overlay_) overlay_->addChild(tooltip, kTooltipDepth);
    }
    FlurryX::getInstance()->logPosterSelection("PosterTitled", n);
    TapjoyX::getInstance()->logEventInUIFlow("SharePoster", n);
}

void PosterLayer::setShare()
{
    if (posterType_ < 0) return;
    const int n = posterType_ + 1;
    FlurryX::getInstance()->logEvent("PosterShare");
    TapjoyX::getInstance()->logEventInUIFlow("SharePoster", n);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    // The capture takes what is on the screen, so the buttons and bands have to be gone before the
    // next frame is drawn.
    setOverlayShown(false);
    // The capture reports after the next frame; the poster may have been closed by then.
    engine::RefPtr<PosterLayer> self(this);
    engine::captureScreen(
        [self](bool succeeded, const std::string& path) { self->afterCaptured(succeeded, path); },
        kShareFile);
}

void PosterLayer::afterCaptured(bool succeeded, const std::string& path)
{
    if (succeeded) {
        // Kept in a local because the share sheet is handed a pointer into this string, which must
        // stay valid during the call.
        const std::string message = LocalizationManager::getInstance()->getLocalizationString("Share3");
        SocialX::getInstance()->openActionSheetWithMessage(message.c_str(), path.c_str());
    }
    // Runs after a failed capture too, or the poster would be left without its buttons.
    setOverlayShown(true);
}

} // namespace gillwick
