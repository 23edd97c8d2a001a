/*
 * Builds the hub's title elements and pause screen, and turns button presses and the back key into
 * calls on the play scene's callbacks. init() resets the state, registers with the three bridges
 * and then runs the builders, which keep plain pointers to nodes the scene tree owns. Such a
 * pointer is null when its node could not be built or has been removed, so it is tested before
 * use. For the back key, gameState selects the kind of action and isPaused decides between pausing
 * and resuming. The methods that pause, resume or leave update their own state first and call the
 * scene last.
 */
#include "game/ui/hub/UILayer.h"

#include "game/bridge/AdColonyX.h"
#include "game/bridge/FlurryX.h"
#include "game/bridge/SocialX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"
#include "game/play/ScoreLayer.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/services/VisibleFit.h"
#include "game/ui/collection/ZovuvuMakerLayer.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/PopupBase.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace gillwick {

namespace {

constexpr int kEmptyPopupZ = 10000;
constexpr int kPauseLayerZ = 10;
constexpr int kPauseButtonsZ = 50;
constexpr engine::Color4B kPauseDim{0, 0, 0, 160};
// A share of the visible height, counted from the bottom: on a screen 1100 high the logo's middle
// is at 950.
constexpr float kLogoHeight = 0.86363636363f;
constexpr float kLogoScale = 0.9f;
constexpr float kLogoMargin = 20; // kept free beside the logo where the screen is narrower than it
// Multiplies half the width, not the whole: on a screen 640 wide, 1.1 * 320 puts the finger at
// 352, just right of the middle.
constexpr float kFingerX = 1.1f;
constexpr float kFingerHeight = 0.26f;
constexpr float kFingerRotation = -25;
constexpr int kFingerZ = 10;
constexpr float kCoinIconScale = 0.3f;
// Measured on the unscaled image. An icon 200 wide is drawn 60 wide with its middle 45 from the
// edge, which leaves 15 free beside it.
constexpr float kCoinIconInset = 0.225f; // of its own size, from the top right corner
constexpr float kCoinLabelGap = 0.195f;  // of the icon's width
constexpr float kCoinFontSize = 40;
// Half a button would touch the screen edge at 0.5, so 0.565 leaves 0.065 of its width free, and
// 0.6 below leaves a tenth of its height.
constexpr float kTitleButtonX = 0.565f;
constexpr float kTitleButtonY = 0.6f;
constexpr const char* kFont = "fonts/kimberley bl.ttf";

engine::EventDispatcher& events()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

// Accepts null, so callers can pass nodes whose images were missing.
void setShown(engine::Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}

// An image button with an icon in its middle; null when the images are missing.
engine::RefPtr<MenuItemImageButton> iconButton(const char* icon, engine::MenuItem::Callback callback,
                                               const char* image = "button_long_white.png",
                                               const char* pressedImage = "button_long_white_click.png")
{
    auto button = MenuItemImageButton::create();
    auto normal = engine::MenuItemImage::spriteFor(image);
    auto pressed = engine::MenuItemImage::spriteFor(pressedImage);
    // Only the normal image is required. Without a pressed image or an icon the button is still
    // returned, just plainer.
    if (!button || !normal) return nullptr;
    button->setNormalImage(normal);
    if (pressed) button->setSelectedImage(pressed);
    if (auto picture = engine::MenuItemImage::spriteFor(icon)) {
        const engine::Size size = button->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        button->addChild(picture, 1);
        button->setDecorations(picture.get());
    }
    button->setCallback(std::move(callback));
    return button;
}

} // namespace

// Each slot is cleared only while it still names this hub. If the next scene's hub has registered
// before this one is destroyed, its registration must stay.
UILayer::~UILayer()
{
    // The bridges keep a plain pointer to their delegate: it must not outlive the hub.
    if (SocialX::getInstance()->getDelegate() == this) SocialX::getInstance()->setDelegate(nullptr);
    if (AdColonyX::getInstance()->getDelegate() == this) AdColonyX::getInstance()->setDelegate(nullptr);
    if (TapjoyX::getInstance()->getDelegate() == this) TapjoyX::getInstance()->setDelegate(nullptr);
}

bool UILayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    // The sizes and the origin come before the builders run, because those place their nodes by
    // them.
    visibleSize = director->getVisibleSize();
    halfSize = {visibleSize.width / 2, visibleSize.height / 2};
    visibleOrigin = director->getVisibleOrigin();

    backKeyEnabled = true;
    // gameState is not reset here: it starts at 3, the value under which the back key on the title
    // opens the exit popup.
    isPaused = resultButtonsShown = exitPopupShown = wentToSocialPage = replayPending = runEnded = false;
    resultMainWaiting = resultMainStarted = bestScoreWaiting = false;
    uiState = kUiTitle;
    enableKeyInput();

    SocialX::getInstance()->setDelegate(this);
    AdColonyX::getInstance()->setDelegate(this);
    TapjoyX::getInstance()->setDelegate(this);
    // Requested after the delegate is set, so that contentIsReady() can reach this hub with the
    // answer.
    TapjoyX::getInstance()->requestPlacement(kVideoRewardPlacement);

    initUILayer();
    initInGameUI();
    return true;
}

void UILayer::initUILayer()
{
    // Until the hidden-skin check lifts it, the whole screen ignores touches. The hub keeps using it
    // for its whole life, so the back key, which it takes while on, leaves it in place.
    if (auto blocker = PopupBase::create()) {
        blocker->setClosedByBackKey(false);
        blocker->setEnbleTouch(true);
        addChild(blocker, kEmptyPopupZ);
        emptyPopup = blocker.get();
    }

    if (auto logo = engine::MenuItemImage::spriteFor("GW_logo_shadow.png")) {
        logo->setPosition(engine::Vec2(halfSize.width, kLogoHeight * visibleSize.height) + visibleOrigin);
        // The fit is worked out for the width after kLogoScale, not the image's own: an image 600
        // wide is fitted as 540.
        logo->setScale(kLogoScale * visibleWidthFit(logo->getContentSize().width * kLogoScale, kLogoMargin));
        addChild(logo, 1);
        logoShadow = logo.get();
    }
    if (auto finger =
            engine::SkeletonAnimation::createWithData(SkeletonHolder::getInstance()->getFingerSkeleton())) {
        finger->setDebugSlotsEnabled(false);
        finger->setPosition(engine::Vec2(kFingerX * halfSize.width, kFingerHeight * visibleSize.height) +
                            visibleOrigin);
        finger->setAnimation(0, "finger", true);
        finger->setRotation(kFingerRotation);
        addChild(finger, kFingerZ);
        fingerHint = finger.get();
    }
    if (auto icon = engine::MenuItemImage::spriteFor("coin_big.png")) {
        const engine::Size size = icon->getContentSize();
        icon->setScale(kCoinIconScale);
        icon->setPosition(engine::Vec2(visibleSize.width - kCoinIconInset * size.width,
                                       visibleSize.height - kCoinIconInset * size.height) +
                          visibleOrigin);
        addChild(icon);
        coinIcon = icon.get();
        if (auto label = engine::Label::createWithTTF("0", kFont, kCoinFontSize)) {
            // Anchored at its right edge, so a longer number grows to the left and never runs into
            // the icon.
            label->setAnchorPoint({1, 0.5f});
            label->setPosition(icon->getPositionX() - kCoinLabelGap * size.width, icon->getPositionY());
            addChild(label, 1);
            label->prepareCharacters(engine::Label::kDigits); // every digit shows in time
            coinLabel = label.get();
        }
    }
    updateCoinLabel();
    initMainButtons();
    initResultLayers();
    initMetaScreens();
    initSkinSelection();
    initRewardScreens();
    initParticles();
}

void UILayer::initMainButtons()
{
    // Gives null for a missing button. The menu pointer then stays null, which setShown() accepts.
    auto makeMenu = [this](engine::RefPtr<MenuItemImageButton> button, bool leftSide) -> engine::Menu* {
        if (!button) return nullptr;
        // Side by side they span the design width; a narrower screen shrinks both alike.
        const float fit = visibleWidthFit(engine::Director::getInstance()->getWinSize().width);
        button->setScale(fit);
        // The size is scaled here because the content size ignores the node's scale. A button 200
        // wide with a fit of 0.8 counts as 160, so the left one's middle is 90.4 from the edge,
        // and the right one mirrors it.
        const engine::Size size = button->getContentSize() * fit;
        const float x =
            leftSide ? kTitleButtonX * size.width : visibleSize.width - kTitleButtonX * size.width;
        button->setPosition(engine::Vec2(x, kTitleButtonY * size.height) + visibleOrigin);
        auto menu = engine::Menu::create({button});
        menu->setPosition(0, 0);
        addChild(menu, 1);
        return menu.get();
    };
    skinMenu = makeMenu(iconButton("button_icon_skin.png",
                                   [this](engine::Node* sender) { showZovuvuSelectionCallback(sender); }),
                        true);
    posterMenu = makeMenu(iconButton("button_icon_achievement.png",
                                     [this](engine::Node* sender) { showPosterSelectionCallback(sender); }),
                          false);
}

// tutorialCloseCallback() sends 0 for the return to the title, and showZovuvuSelection() sends 2.
void UILayer::callUiChangeCallback(int mode)
{
    if (uiChangeCallback) uiChangeCallback(mode);
}

// Hides or restores the whole title, coin counter included, and destroys nothing, so a screen
// opened from the title can undo it on closing.
void UILayer::setMainUIVisible(bool visible)
{
    setShown(logoShadow, visible);
    if (fingerHint) {
        fingerHint->setVisible(visible);
        // A hidden hint need not animate.
        if (visible) {
            fingerHint->resume();
        } else {
            fingerHint->pause();
        }
    }
    setShown(coinLabel, visible);
    setShown(coinIcon, visible);
    setShown(skinMenu, visible);
    setShown(posterMenu, visible);
}

// A kept pointer does not prove that the dispatcher still holds the listener, so both are checked.
// After disableKeyInput() a new listener is made.
void UILayer::enableKeyInput()
{
    // One listener however often this is called: each press is handled once.
    if (keyListener && keyListener->isRegistered()) return;
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    events().addEventListenerWithSceneGraphPriority(keyListener, this);
}

void UILayer::disableKeyInput()
{
    // Drops every listener registered for this node, not only the key listener.
    events().removeEventListenersForTarget(this);
    keyListener = nullptr;
}

void UILayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // Other keys, and the back key while it is switched off, pass on to further listeners
    // untouched.
    if (!backKeyEnabled || key != engine::KeyCode::Back) return;
    switch (gameState) {
    case 0:
    case 1:
    case 4:
        if (isPaused) {
            resumeGame(nullptr);
        } else {
            pauseGame(nullptr);
        }
        break;
    case 3:
        if (uiState == kUiTitle) {
            // Raised before the popup is requested, because onCancelCallback() lowers it. In the
            // other order, a cancel arriving at once would be overwritten.
            exitPopupShown = true;
            UserInfo::getInstance()->saveUserData();
            SocialX::getInstance()->showExitPopup();
        }
        break;
    case 5:
        if (resultButtonsShown) quitGame(nullptr);
        break;
    default: break;
    }
    // A back press ends here even when nothing came of it, for example in state 5 before the
    // result buttons are shown.
    if (event) event->stopPropagation();
}

void UILayer::tutorialCloseCallback()
{
    enableKeyInput();
    uiState = kUiTitle;
    setMainUIVisible(true);
    // Comes last, so a scene that reads getUiState() inside the callback already finds the title.
    callUiChangeCallback(0);
}

// Unlike setMainUIVisible(false), this leaves the coin counter alone and destroys the poster and
// skin screens. Showing the title again would not bring those back.
void UILayer::hideStartUI()
{
    setShown(logoShadow, false);
    if (fingerHint) {
        fingerHint->setVisible(false);
        fingerHint->pause();
    }
    setShown(skinMenu, false);
    setShown(posterMenu, false);
    removePosterSelection();
    removeSkinSelection();
}

void UILayer::startResultOutro()
{
    // From here on pauseGame() and forceToPauseGame() return at once, so no pause screen can open
    // over the result.
    runEnded = true;
    UserInfo* record = UserInfo::getInstance();
    resultScore = record->runScore;
    if (scoreLayer) scoreLayer->setResultUIPosition(record->runScore, record->bestScore);
    hideInGameUI();
}

void UILayer::initPauseLayer()
{
    // A second pause, such as a forced one while the player has already paused, reuses the layer
    // instead of stacking another.
    if (pauseLayer) return;
    auto dim = engine::LayerColor::create(kPauseDim);
    addChild(dim, kPauseLayerZ);
    pauseLayer = dim.get();
    auto addButton = [this](const char* image, engine::MenuItem::Callback callback,
                            float side) -> MenuItemSameImage* {
        auto button = MenuItemSameImage::create(image, std::move(callback));
        if (!button) return nullptr;
        const float w = button->getContentSize().width;
        // side counts in button widths from the middle: buttons 120 wide sit 120 to the left and
        // right, with a gap of 120 between them.
        button->setPosition(engine::Vec2(halfSize.width + side * w, halfSize.height) + visibleOrigin);
        auto menu = engine::Menu::create({button});
        menu->setPosition(0, 0);
        pauseLayer->addChild(menu, kPauseButtonsZ);
        return button.get();
    };
    addButton(
        "GW_UI_Out.png", [this](engine::Node* sender) { quitGame(sender); }, -1);
    resumeButton = addButton(
        "GW_UI_Play.png", [this](engine::Node* sender) { resumeGame(sender); }, 1);
}

void UILayer::removePauseLayer()
{
    if (!pauseLayer) return;
    pauseLayer->removeFromParent();
    // The buttons are children of the layer and go with it, so resumeButton must be cleared too or
    // it would dangle.
    pauseLayer = nullptr;
    resumeButton = nullptr;
}

void UILayer::pauseGame(engine::Node* sender)
{
    if (runEnded) return;
    isPaused = true;
    enableKeyInput();
    uiState = kUiPause;
    FlurryX::getInstance()->logEvent("Pause");
    TapjoyX::getInstance()->logEventInUIFlow("Pause", -1);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (pauseButton) pauseButton->setEnabled(false);
    initPauseLayer();
    // The back key passes no sender, so the hub stands in and the scene is always given a node.
    if (pauseCallback) pauseCallback(sender ? sender : this);
}

// Pauses without a press by the player: no sound, no logged event, and uiState stays as it was.
// resumeGame() ends either kind of pause.
void UILayer::forceToPauseGame()
{
    if (runEnded) return;
    isPaused = true;
    if (pauseButton) pauseButton->setEnabled(false);
    initPauseLayer();
    if (pauseCallback) pauseCallback(this);
}

void UILayer::resumeGame(engine::Node* sender)
{
    enableKeyInput();
    uiState = kUiRun;
    // With this cleared, the next back press during the run pauses again instead of resuming.
    isPaused = false;
    FlurryX::getInstance()->logEvent("Resume");
    TapjoyX::getInstance()->logEventInUIFlow("Resume", -1);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (pauseButton) pauseButton->setEnabled(true);
    removePauseLayer();
    if (resumeCallback) resumeCallback(sender ? sender : this);
}

void UILayer::quitGame(engine::Node* sender)
{
    FlurryX::getInstance()->logEvent("Quit");
    TapjoyX::getInstance()->logEventInUIFlow("Quit", -1);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (leaveCallback) leaveCallback(sender ? sender : this);
}

void UILayer::replayGame()
{
    // A second press is ignored until onFinishLoading() clears the flag, so the scene is asked to
    // leave only once.
    if (replayPending) return;
    // quitGame() ends in the same leaveCallback. The flag is set before the call so that the scene
    // can tell a replay by isReplayPending().
    replayPending = true;
    FlurryX::getInstance()->logEvent("Replay");
    TapjoyX::getInstance()->logEventInUIFlow("Replay", -1);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (leaveCallback) leaveCallback(this);
}

} // namespace gillwick
