/*
 * Draws a popup's panel and its share and play buttons, and switches its modal input on and off.
 * init() records the visible area that the other methods position against; setBackground() then
 * fixes the panel's edges, and addButtonRow() hangs its buttons on the bottom one, so it comes
 * after. While input is enabled a released back key goes through onKeyReleased() to removeSelf(),
 * unless the popup is set to stay.
 */
#include "game/ui/meta/PopupBase.h"

#include "game/services/IconButton.h"
#include "game/services/SoundManager.h"

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace gillwick {

namespace {
constexpr float kButtonSpread = 1.1f; // the two buttons' centres lie this many half widths apart

engine::EventDispatcher& events()
{
    return engine::Director::getInstance()->getEventDispatcher();
}
} // namespace

bool PopupBase::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = visibleSize / 2;
    visibleOrigin = director->getVisibleOrigin();
    return true;
}

void PopupBase::setBackground(float height)
{
    // A second call replaces the earlier panel instead of stacking another one on it.
    if (panelLayer) panelLayer->removeFromParent();
    auto panel = engine::Layer::create();
    addChild(panel, kPanelDepth);
    panelLayer = panel.get();
    // Both edges are relative to the visible origin, which is added only where something is
    // placed. With a half height of 568 and a height of 400 they are 768 and 368.
    panelTop = halfSize.height + height * 0.5f;
    panelBottom = halfSize.height - height * 0.5f;

    const float x = halfSize.width + visibleOrigin.x;
    if (auto cap = engine::MenuItemImage::spriteFor(kCapArt)) {
        cap->setFlippedY(true);
        cap->setAnchorPoint({0.5f, 0});
        cap->setPosition(x, panelTop + visibleOrigin.y);
        panelWidth = cap->getContentSize().width;
        panelLayer->addChild(cap);
    }
    if (auto middle = engine::MenuItemImage::spriteFor(kMiddleArt)) {
        middle->setAnchorPoint({0.5f, 1});
        middle->setPosition(x, panelTop + visibleOrigin.y);
        // The height is used directly as the scale factor, so the middle art has to be one unit
        // tall for the part to end at panelBottom.
        middle->setScaleY(height);
        panelLayer->addChild(middle);
    }
    if (auto cap = engine::MenuItemImage::spriteFor(kCapArt)) {
        cap->setAnchorPoint({0.5f, 1});
        cap->setPosition(x, panelBottom + visibleOrigin.y);
        panelLayer->addChild(cap);
    }
}

PopupBase::ButtonRow PopupBase::addButtonRow(engine::Node* parent, engine::MenuItem::Callback share,
                                             engine::MenuItem::Callback play)
{
    ButtonRow row;
    auto shareButton =
        makeIconButton(kButtonArt, kButtonPressedArt, "button_icon_share.png", std::move(share));
    auto playButton = makeIconButton(kButtonArt, kButtonPressedArt, "icon_play.png", std::move(play));
    for (auto* button : {shareButton.get(), playButton.get()}) {
        if (!button) continue;
        const engine::Size size = button->getContentSize();
        const float side = button == shareButton.get() ? -1.f : 1.f;
        // For a button 200 wide the centre lies 1.1 * 200 * 0.5 = 110 from the middle, which
        // leaves 20 between two such buttons. Adding half the height puts the button's lower edge
        // on panelBottom.
        button->setPosition(engine::Vec2(halfSize.width + side * kButtonSpread * size.width * 0.5f,
                                         panelBottom + size.height * 0.5f) +
                            visibleOrigin);
        addInOwnMenu(parent, button, kPanelDepth);
        row.buttonHeight = size.height;
    }
    row.share = shareButton.get();
    row.play = playButton.get();
    return row;
}

void PopupBase::setEnbleTouch(bool enable)
{
    if (!enable) {
        // Takes away everything registered for this popup, including listeners a subclass has
        // added for itself.
        events().removeEventListenersForTarget(this);
        events().setModal(this, false);
        keyListener = nullptr;
        inputEnabled = false;
        return;
    }
    // Enabling twice must not register a second key listener, or one release would be handled
    // twice.
    if (inputEnabled) return;
    // Over every screen, the newest: nothing outside the popup takes a touch or a key.
    events().setModal(this, true);
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    events().addEventListenerWithSceneGraphPriority(keyListener, this);
    inputEnabled = true;
}

void PopupBase::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    if (!inputEnabled || key != engine::KeyCode::Back) return;
    if (event) event->stopPropagation();
    engine::RefPtr<PopupBase> keep(this); // closing lets the tree drop its hold
    if (closedByBackKey) removeSelf(nullptr);
}

void PopupBase::removeSelf(engine::Node*)
{
    // The back key path passes a null sender, so an override must not rely on having one.
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    removeFromParent();
}

} // namespace gillwick
