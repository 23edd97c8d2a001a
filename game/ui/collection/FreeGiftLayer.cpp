/*
 * Runs a gift box screen from the closed box to the amount won, which it displays but does not
 * credit. init() builds the nodes, showLayer() stores tier and coins and switches touches on, and
 * the first finished touch plays the opening. From there the skeleton's named events lead:
 * onBoxEvent() plays sounds, hands the tier to the coin rain callback and shows the result. The
 * button hides that result, switches touches off and calls closeCallback. The node members can be
 * null where creation failed, so they are tested before use.
 */
#include "game/ui/collection/FreeGiftLayer.h"

#include "game/play/SkeletonHolder.h"
#include "game/services/IconButton.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"
#include "game/services/ReadableText.h"

#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <string>

namespace gillwick {

namespace {

constexpr const char* kFont = "fonts/kimberley bl.ttf";
constexpr float kOkRaise = 70; // the OK button's lower edge above the screen's
constexpr float kAmountSize = 105;
constexpr engine::Color4B kAmountColor{254, 246, 108, 255};
constexpr float kCoinScale = 0.7f;
constexpr float kAmountGap = 16;
constexpr float kNextGiftSize = 50;
constexpr float kNextGiftWidth = 550;
constexpr float kNextGiftMargin = 16;
constexpr engine::Color4B kNextGiftColor{255, 7, 7, 255};
// Skin names the box skeleton has to offer. setRandomSkin() takes its range from the array's size,
// so the two stay in step.
constexpr std::array<const char*, 3> kBoxSkins = {"B", "R", "Y"};

// Pairs an event name in the box's animation with the effect it plays.
struct BoxSound {
    const char* event;
    SoundEffect sound;
};
constexpr std::array<BoxSound, 3> kIdleSounds = {{
    {"sound_idle_01", kSoundGiftIdle1},
    {"sound_idle_02", kSoundGiftIdle2},
    {"sound_idle_03", kSoundGiftIdle3},
}};

} // namespace

bool FreeGiftLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    // Measured before the two init calls below, which place their nodes by these values.
    visibleSize = director->getVisibleSize();
    halfSize = visibleSize / 2;
    visibleOrigin = director->getVisibleOrigin();
    initMainLayer();
    initParticles();
    return true;
}

void FreeGiftLayer::initMainLayer()
{
    const engine::Vec2 centre = engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin;
    if (auto box =
            engine::SkeletonAnimation::createWithData(SkeletonHolder::getInstance()->getGiftBoxSkeleton())) {
        box->setPosition(centre);
        box->setAnimation(0, "idle", true);
        addChild(box, kBoxDepth);
        // The local reference ends with this block, so the bare pointer relies on the layer
        // keeping the box as its child. The other node members work the same way.
        giftBox = box.get();
    }
    if (auto ok = makeIconButton("button_center_white.png", "button_center_white_click.png", "icon_play.png",
                                 [this](engine::Node* sender) { btnCallback(sender); })) {
        // Half the height is added because the position is the button's centre: a button 100 high
        // sits at 120, with its lower edge at 70.
        ok->setPosition(engine::Vec2(halfSize.width, ok->getContentSize().height * 0.5f + kOkRaise) +
                        visibleOrigin);
        ok->setVisible(false);
        okMenu = addInOwnMenu(this, ok.get(), 1);
        okButton = ok.get();
    }
    if (auto label = engine::Label::createWithTTF("0", kFont, kAmountSize)) {
        label->setTextColor(kAmountColor);
        outlineForContrast(label.get(), {kAmountColor.r, kAmountColor.g, kAmountColor.b});
        // Anchored at the left edge, like the coin below, so that showResultUI() can lay the two
        // out from left to right.
        label->setAnchorPoint({0, 0.5f});
        label->setVisible(false);
        addChild(label, 1);
        amountLabel = label.get();
    }
    if (auto coin = engine::MenuItemImage::spriteFor("coin_big.png")) {
        coin->setScale(kCoinScale);
        coin->setAnchorPoint({0, 0.5f});
        coin->setVisible(false);
        addChild(coin, 1);
        coinIcon = coin.get();
    }
}

void FreeGiftLayer::initParticles()
{
    const engine::Vec2 centre = engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin;
    // Made once and kept: the "party_popper" event starts it and the button stops it.
    poppers = addConfetti(this, kPartyPopperConfetti, 0, &centre, false);
}

void FreeGiftLayer::showLayer(int giftTier, int giftCoins)
{
    tier = giftTier;
    coins = giftCoins;
    // Has to be false again before touches are switched on, or a second showing would ignore the
    // tap.
    opened = false;
    setRandomSkin();
    if (giftBox) {
        giftBox->setAnimation(0, "idle", true);
        giftBox->setEventListener(
            [this](int, const std::string&, const engine::SkeletonEvent& event) { onBoxEvent(event); });
    }
    setVisible(true);
    if (okButton) okButton->setVisible(false);
    setEnableLayer(true);
    resume();
}

void FreeGiftLayer::hideLayer()
{
    setVisible(false);
    pause();
}

void FreeGiftLayer::setEnableLayer(bool enable)
{
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    // An earlier listener goes first, so calling this twice with true still leaves one of them.
    if (touchListener) {
        events.removeEventListener(touchListener);
        touchListener = nullptr;
    }
    if (!enable) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // Claiming each touch, together with swallowing, keeps it from the listeners that come after
    // this one, even once the box is open.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (opened) return;
        SoundManager::getInstance()->playSoundEffect(kSoundGiftTap);
        opened = true;
        popTheBox();
    };
    events.addEventListenerWithSceneGraphPriority(touchListener, this);
}

void FreeGiftLayer::setRandomSkin()
{
    // The draw is made even without a box, so the generator moves on alike either way.
    const int pick = engine::Random48::getInstance().nextBelow(static_cast<int>(kBoxSkins.size()));
    if (giftBox) giftBox->setSkin(kBoxSkins[static_cast<std::size_t>(pick)]);
}

void FreeGiftLayer::popTheBox()
{
    // Takes the place of the idle loop on track 0 and plays once. What follows is set off by
    // animation events, not by a timer.
    if (giftBox) giftBox->setAnimation(0, "open", false);
}

void FreeGiftLayer::onBoxEvent(const engine::SkeletonEvent& event)
{
    for (const BoxSound& idle : kIdleSounds) {
        if (event.name == idle.event) {
            SoundManager::getInstance()->playSoundEffect(idle.sound);
            return;
        }
    }
    if (event.name == "coin_rain") {
        if (coinRainCallback) {
            // A copy is called, so the running function stays alive even if it replaces
            // coinRainCallback.
            CoinRainCallback rain = coinRainCallback;
            rain(tier);
        }
    } else if (event.name == "party_popper") {
        SoundManager::getInstance()->playSoundEffect(kSoundGiftOpen);
        startConfetti(poppers);
        showResultUI();
    }
}

void FreeGiftLayer::showResultUI()
{
    if (okButton) okButton->setVisible(true);
    if (amountLabel && coinIcon) {
        // The text is set before the width is read, since the width depends on the digits.
        amountLabel->setString(std::to_string(coins));
        const float labelWidth = amountLabel->getContentSize().width;
        // The coin is drawn at 0.7 of its size, so its scaled box is measured and not its content
        // size.
        const float coinWidth = coinIcon->getBoundingBox().size.width;
        // Centres label, gap and coin as one row. With widths of 200 and 84, the gap of 16 and a
        // half width of 320, the row starts at 320 - 150 = 170, the coin at 386, and the row ends
        // at 470.
        const float left = halfSize.width - (labelWidth + kAmountGap + coinWidth) * 0.5f;
        amountLabel->setPosition(engine::Vec2(left, halfSize.height) + visibleOrigin);
        coinIcon->setPosition(engine::Vec2(left + labelWidth + kAmountGap, halfSize.height) + visibleOrigin);
        amountLabel->setVisible(true);
        coinIcon->setVisible(true);
    }

    // The timer restarted with the coins' credit, when the hub opened this screen.
    const std::string text = LocalizationManager::getInstance()->getLocalizationStringWithReplaceTwo(
        "FreeGift", std::to_string(kNextGiftHours), "00");
    // Built for the first result and reused after that, so it keeps the font that was current
    // then. Its line width is 550 at most: a visible width of 640 would allow 608 and keeps 550,
    // while one of 524 gives 492.
    if (!nextGiftLabel) {
        auto label = engine::Label::createWithTTF(text, currentFontPath(), kNextGiftSize, 0,
                                                  engine::TextHAlignment::Center);
        if (!label) return;
        // Within a tall phone's visible width too, where it wraps instead of running off.
        label->setMaxLineWidth(std::min(kNextGiftWidth, visibleSize.width - 2 * kNextGiftMargin));
        label->setTextColor(kNextGiftColor);
        label->setAnchorPoint({0.5f, 0});
        addChild(label, 1);
        nextGiftLabel = label.get();
    }
    nextGiftLabel->setString(text);
    // The button's position already includes visibleOrigin, so only the x below adds it. Anchored
    // at its bottom, the text stands on the button's top edge: a centre at 120 and a height of 100
    // give 170.
    const float okTop = okButton ? okButton->getPositionY() + okButton->getContentSize().height * 0.5f
                                 : visibleOrigin.y + kOkRaise;
    nextGiftLabel->setPosition(halfSize.width + visibleOrigin.x, okTop);
    nextGiftLabel->setVisible(true);
}

void FreeGiftLayer::btnCallback(engine::Node*)
{
    // closeCallback may drop the last other reference to this layer; this one holds it until the
    // method returns.
    engine::RefPtr<FreeGiftLayer> keep(this);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    stopConfetti(poppers);
    if (okButton) okButton->setVisible(false);
    if (amountLabel) amountLabel->setVisible(false);
    if (coinIcon) coinIcon->setVisible(false);
    if (nextGiftLabel) nextGiftLabel->setVisible(false);
    // Done before the callback, so that a callback which calls showLayer() again keeps the
    // listener it has just added.
    setEnableLayer(false);
    if (closeCallback) {
        CloseCallback close = closeCallback;
        close();
    }
}

} // namespace gillwick
