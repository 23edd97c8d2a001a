/*
 * Wraps the paged achievement view in a screen that can be shown and hidden. init builds the
 * button and pages and then listens for the back key; the button and that key both end in
 * hideThis. shown_ follows setVisible and decides whether a hide request or a key release is acted
 * on.
 */
#include "game/ui/meta/AchievementSelectionLayer.h"

#include "game/data/SharedTables.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/ui/meta/PageViewlayer.h"

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"

namespace gillwick {

namespace {
constexpr std::uint8_t kCloseOpacity = 150;
constexpr float kCloseInset = 20;
constexpr int kCloseDepth = 10;
} // namespace

bool AchievementSelectionLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    initMainLayer();
    // The screen is useless without its pages, so init fails; a missing close button is accepted,
    // since the back key also closes.
    if (!pageView_) return false;

    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
    // What the close button and the pages leave (the counter's corner, say) reaches nothing beneath.
    director->getEventDispatcher().setModal(this, true);
    return true;
}

void AchievementSelectionLayer::initMainLayer()
{
    auto main = engine::Layer::create();
    main->setPosition(0, 0);
    addChild(main);
    mainLayer_ = main.get();

    // The pages take no touch above this line, above the visible height unless the close button
    // sets it at its own lower edge.
    float touchCeiling = visibleSize_.height + kPagesTouchLine;
    if (auto close = MenuItemSameImage::create("GW_UI_x.png", [this](engine::Node*) { hideThis(); })) {
        const engine::Size size = close->getContentSize();
        // With a height of 1136 and a button 80 high, the line is at 1036, which is also the
        // button's lower edge. The pages have the higher depth (100 against 10), so this line is
        // what leaves taps on the button to the button.
        touchCeiling = visibleSize_.height - size.height - kCloseInset;
        close->setOpacity(kCloseOpacity);
        close->setPosition(visibleOrigin_ +
                           engine::Vec2(size.width * 0.5f + kCloseInset,
                                        visibleSize_.height - size.height * 0.5f - kCloseInset));
        auto menu = engine::Menu::create({close});
        menu->setPosition(0, 0);
        mainLayer_->addChild(menu, kCloseDepth);
        closeButton_ = close.get();
    }

    if (auto pages = PageViewlayer::create()) {
        pages->initLayersWithPosY(touchCeiling);
        pages->setUpdateCallback([](PageViewlayer*) {});
        mainLayer_->addChild(pages, kPageViewDepth);
        pageView_ = pages.get();
    }
}

void AchievementSelectionLayer::setVisible(bool visible)
{
    Layer::setVisible(visible);
    // Kept here so that shown_ stays right even when a caller uses setVisible directly. That route
    // does not switch the pages' touches; showThis and hideThis do.
    shown_ = visible;
}

void AchievementSelectionLayer::showThis()
{
    setVisible(true);
    if (pageView_) pageView_->enableLayerTouch();
}

void AchievementSelectionLayer::hideThis()
{
    if (!shown_) return;
    // The callback may release the last outside reference, yet setVisible still has to run on this
    // object afterwards.
    engine::RefPtr<AchievementSelectionLayer> keep(this);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (pageView_) pageView_->disableLayerTouch();
    if (hideCallback_) {
        // Copied so that replacing the callback from inside it does not destroy the function being
        // run. During the call isShown() is still true, because hiding comes last.
        HideCallback callback = hideCallback_;
        callback(this);
    }
    setVisible(false);
}

void AchievementSelectionLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // While hidden, the key is left for other listeners. Once shown, the event is stopped so that
    // one press does not also act on something else.
    if (!shown_ || key != engine::KeyCode::Back) return;
    if (event) event->stopPropagation();
    hideThis();
}

} // namespace gillwick
