/*
 * Runs a paid draw on a vending machine, from the idle machine to the result and its buttons. The
 * draw button starts a chain of animations in which the end of each starts the next; the machine's
 * "ball_pop" event picks the skin, takes the coins, unlocks the skin and shows the result. stage
 * counts the steps of the chain, while drawing is set from the press until the result and holds
 * back the Back key. showLayer has to run before a draw, because it installs the machine listeners
 * that carry the chain. Playing, sharing and closing are passed on through callbacks.
 */
#include "game/ui/collection/ZovuvuMakerLayer.h"

#include "game/bridge/TapjoyX.h"
#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/play/SkeletonHolder.h"
#include "game/services/IconButton.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemAutoGray.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/services/VisibleFit.h"
#include "game/ui/collection/IdleZovuvuLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <array>
#include <string>

namespace gillwick {

namespace {

constexpr const char* kFont = "fonts/kimberley bl.ttf";
constexpr const char* kWhiteArt = "button_middle_white.png";
constexpr const char* kWhitePressedArt = "button_middle_white_click.png";
constexpr std::array<const char*, 3> kMachineSkins = {"B", "R", "Y"};
// Indexed by stage, so kLastStage must not exceed the number of names here.
constexpr std::array<const char*, 4> kStageAnimations = {"1", "2", "3", "4"};
constexpr int kLightDepth = 10;
constexpr int kMachineDepth = 100;
constexpr int kResultDepth = 1;
constexpr float kDrawButtonRaise = 20; // the draw button's lower edge above the screen's
constexpr float kSideSpread = 1.05f;   // share and again, this many button widths off the centre
constexpr float kRowMargin = 8;        // beside the row where the screen is narrower than it
constexpr float kDrawPriceSize = 65;
constexpr float kDrawCoinScale = 0.4f;
constexpr float kDrawPriceGap = 4;
constexpr float kAgainPriceSize = 60;
constexpr float kAgainCoinScale = 0.3f;
constexpr float kAgainPriceGap = 2;
constexpr float kResultSize = 60;
constexpr float kResultRaise = 70; // the result label's centre above the buttons' top
constexpr float kNameSize = 60;
constexpr float kNameHeight = 0.75f; // of the visible height
constexpr engine::Color4B kNameColor{255, 7, 7, 255};
constexpr float kCloseInset = 20;
constexpr std::uint8_t kCloseOpacity = 150;
constexpr float kConfettiRise = 0.3f; // above the centre, of the visible height
// A new skin gets four times the confetti rate of one already owned.
constexpr float kNewConfettiRate = 12;
constexpr float kOwnedConfettiRate = 3;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.25f;
constexpr int kEconomyDraw = 5;
constexpr int kUiDrawResult = 2;
constexpr int kUiDrawAgain = 6;
constexpr int kVideoShareDeviceLevel = 1; // video sharing needs a device above this

// "100" and a coin side by side, centred on `button` as its decorations.
void addPrice(MenuItemImageButton* button, float fontSize, float coinScale, float gap)
{
    if (!button) return;
    auto price = engine::Label::createWithTTF(std::to_string(kDrawPrice), kFont, fontSize);
    auto coin = engine::MenuItemImage::spriteFor("coin_big.png");
    // The price and the coin go together: if either fails to load, the button shows neither.
    if (!price || !coin) return;
    coin->setScale(coinScale);
    const engine::Size size = button->getContentSize();
    const float priceWidth = price->getContentSize().width;
    // The coin is measured by its bounding box because its content size ignores the scale. On a
    // button 300 wide, a price of 120, a gap of 4 and a coin of 60 make 184, so the price starts
    // at 58 and the coin at 182.
    const float total = priceWidth + gap + coin->getBoundingBox().size.width;
    const float left = (size.width - total) * 0.5f;
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(left, size.height * 0.5f);
    coin->setAnchorPoint({0, 0.5f});
    coin->setPosition(left + priceWidth + gap, size.height * 0.5f);
    button->addChild(price, 1);
    button->addChild(coin, 1);
    button->setDecorations(price.get(), coin.get());
}

// Buttons and labels that could not be built stay null, and this lets the show and hide steps run
// over them without a check each time.
void setShown(engine::Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}

} // namespace

void ZovuvuMakerLayer::call(const Callback& callback)
{
    if (!callback) return;
    Callback copy = callback; // the callee may replace it
    copy();
}

void ZovuvuMakerLayer::callUiChange(int mode)
{
    if (!uiChangeCallback) return;
    // Copied for the same reason as in call(): the callee may set another callback while this one
    // runs.
    UiChangeCallback copy = uiChangeCallback;
    copy(mode);
}

bool ZovuvuMakerLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = visibleSize / 2;
    visibleOrigin = director->getVisibleOrigin();
    // A layout scale of zero or less would make the machine vanish or flip, so 1 stands in for it.
    layoutScale = UserInfo::getInstance()->layoutScale > 0 ? UserInfo::getInstance()->layoutScale : 1;
    stage = kStageIdle;
    shown = false;
    initMainLayer();
    initParticles();

    auto& events = director->getEventDispatcher();
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    events.addEventListenerWithSceneGraphPriority(keyListener, this);
    // Nothing beneath an open machine hears a touch or a key.
    events.setModal(this, true);
    return true;
}

void ZovuvuMakerLayer::initMainLayer()
{
    auto* holder = SkeletonHolder::getInstance();
    const engine::Vec2 centre = engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin;
    // The pieces made inside such an if are optional: one that fails to load leaves its pointer
    // null, and the rest of the screen is still built.
    if (auto glow = engine::SkeletonAnimation::createWithData(holder->getRoundLightSkeleton())) {
        glow->setScale(layoutScale);
        glow->setPosition(centre);
        glow->setVisible(false);
        addChild(glow, kLightDepth);
        light = glow.get();
    }
    if (auto box = engine::SkeletonAnimation::createWithData(holder->getVendingMachineSkeleton())) {
        box->setScale(layoutScale);
        box->setPosition(centre);
        addChild(box, kMachineDepth);
        machine = box.get();
        // Has to follow the assignment of machine, since setMachineSkin works through that
        // pointer.
        setMachineSkin();
    }

    auto buttons = engine::Menu::create();
    buttons->setPosition(0, 0);
    addChild(buttons, kMachineDepth + 1);
    menu = buttons.get();
    // One handler serves all the buttons; btnCallback tells them apart by tag, so place() or the
    // code below must give each its tag.
    auto press = [this](engine::Node* sender) { btnCallback(sender); };
    // The row of three spans more than a tall phone's visible width: it shrinks about the middle.
    auto place = [this](engine::MenuItem* item, int tag, float across) {
        // The outer buttons sit 1.05 widths from the middle and reach half a width further, so the
        // row spans 3.1 widths: 930 for buttons 300 wide. The middle button is measured by the
        // same rule, which keeps the row in proportion.
        const float fit = visibleWidthFit((2 * kSideSpread + 1) * item->getContentSize().width, kRowMargin);
        const engine::Size size = item->getContentSize() * fit;
        item->setTag(tag);
        item->setScale(fit);
        // The spread uses the already shrunken size, so the gaps shrink along with the buttons.
        item->setPosition(
            engine::Vec2(halfSize.width + across * size.width, size.height * 0.5f + kDrawButtonRaise) +
            visibleOrigin);
        menu->addChild(item);
    };

    if (auto draw = makeIconButton("button_center_red.png", "button_center_red_click.png", nullptr, press)) {
        addPrice(draw.get(), kDrawPriceSize, kDrawCoinScale, kDrawPriceGap);
        place(draw.get(), kDrawTag, 0);
        drawButton = draw.get();
    }
    if (auto play = makeIconButton(kWhiteArt, kWhitePressedArt, "icon_play.png", press)) {
        // Play takes the same middle place as the draw button, so the two must not be shown
        // together.
        place(play.get(), kPlayTag, 0);
        playButton = play.get();
    }
    if (auto share = makeIconButton(kWhiteArt, kWhitePressedArt, "button_icon_share.png", press)) {
        place(share.get(), kShareTag, -kSideSpread);
        shareButton = share.get();
    }
    if (auto video = makeIconButton(kWhiteArt, kWhitePressedArt, "icon_sharevideo.png", press)) {
        // Placed on the share button first, then raised by one button height to stand on top of
        // it. Without a share button it stays in the row.
        place(video.get(), kVideoShareTag, -kSideSpread);
        if (shareButton)
            video->setPositionY(shareButton->getPositionY() + shareButton->getBoundingBox().size.height);
        videoShareButton = video.get();
    }
    if (auto again =
            MenuItemAutoGray::create("button_middle_red.png", "button_middle_red_click.png", press)) {
        addPrice(again.get(), kAgainPriceSize, kAgainCoinScale, kAgainPriceGap);
        place(again.get(), kAgainTag, kSideSpread);
        againButton = again.get();
    }
    if (auto close = MenuItemSameImage::create("GW_UI_x.png", press)) {
        const engine::Size size = close->getContentSize();
        close->setTag(kCloseTag);
        close->setOpacity(kCloseOpacity);
        close->setPosition(engine::Vec2(size.width * 0.5f + kCloseInset,
                                        visibleSize.height - size.height * 0.5f - kCloseInset) +
                           visibleOrigin);
        menu->addChild(close);
        closeButton = close.get();
    }
    // The blank text is a placeholder until showResultUI sets the real one.
    if (auto label = engine::Label::createWithTTF(" ", currentFontPath(), kResultSize)) {
        label->setTextColor({0, 0, 0, 255});
        // Measured from the play button after it has been scaled, so the label follows the row
        // when that shrinks.
        const float buttonsTop = playButton
                                     ? playButton->getPositionY() + playButton->getBoundingBox().size.height * 0.5f
                                     : visibleOrigin.y + kDrawButtonRaise;
        label->setPosition(halfSize.width + visibleOrigin.x, buttonsTop + kResultRaise);
        label->setVisible(false);
        addChild(label, kMachineDepth + 1);
        resultLabel = label.get();
    }
    // The screen starts hidden and paused, and showLayer brings it to life.
    hideLayer();
}

void ZovuvuMakerLayer::initParticles()
{
    // On a visible height of 1000 this is 300 above the centre, at 800.
    const engine::Vec2 above =
        engine::Vec2(halfSize.width, halfSize.height + visibleSize.height * kConfettiRise) + visibleOrigin;
    confetti = addConfetti(this, kPopperConfetti, 0, &above, false);
}

engine::MenuItem* ZovuvuMakerLayer::getButton(int tag) const
{
    switch (tag) {
    case kDrawTag: return drawButton;
    case kPlayTag: return playButton;
    case kShareTag:
    // One button answers to two tags, depending on whether the video offer is open. Asking for the
    // tag it does not carry at the moment gives null.
    case kShareOfferedTag: return shareButton && shareButton->getTag() == tag ? shareButton : nullptr;
    case kAgainTag: return againButton;
    case kCloseTag: return closeButton;
    case kVideoShareTag: return videoShareButton;
    default: return nullptr;
    }
}

void ZovuvuMakerLayer::setMachineSkin()
{
    // The number is drawn even without a machine, so the shared random sequence advances alike
    // whether or not the skeleton loaded.
    const int pick = engine::Random48::getInstance().nextBelow(static_cast<int>(kMachineSkins.size()));
    if (machine) machine->setSkin(kMachineSkins[static_cast<std::size_t>(pick)]);
}

void ZovuvuMakerLayer::showLayer()
{
    setVisible(true);
    if (machine) {
        machine->setVisible(true);
        machine->setAnimation(0, "idle", true);
        // A completed idle loop arrives here too, and the range check in startMachine has to turn
        // it away. kStageIdle must therefore lie outside the range of stages, or the machine would
        // start a draw by itself.
        machine->setCompleteListener([this](int, const std::string&) { startMachine(); });
        machine->setEventListener(
            [this](int, const std::string&, const engine::SkeletonEvent& event) { onMachineEvent(event); });
    }
    setMachineSkin();
    setShown(drawButton, true);
    setShown(playButton, false);
    // Undoes the pause of hideLayer.
    resume();
}

void ZovuvuMakerLayer::hideLayer()
{
    shown = false;
    setVisible(false);
    pause();
    setShown(drawButton, false);
    hideResultButtons();
    setShown(playButton, true);
}

void ZovuvuMakerLayer::hideResultButtons()
{
    setShown(playButton, false);
    setShown(shareButton, false);
    setShown(videoShareButton, false);
    setShown(againButton, false);
    setShown(closeButton, false);
    setShown(resultLabel, false);
    // The offer step starts over with the next result: the first press of share may again bring up
    // the video button.
    if (shareButton) shareButton->setTag(kShareTag);
}

void ZovuvuMakerLayer::removeZovuvuSkin()
{
    // Name and fish are found by tag, as no pointer to them is kept. showResultUI clears them
    // before adding new ones, so results do not pile up.
    removeChildByTag(kNameTag);
    removeChildByTag(kFishTag);
}

void ZovuvuMakerLayer::processToStartMachine()
{
    SoundManager::getInstance()->playSoundEffect(kSoundDrawStart);
    // Starting from 0 makes the chain run again after an earlier draw left stage at its end.
    stage = 0;
    drawing = true;
    // Hidden before the machine starts, so a second press cannot restart the chain halfway.
    setShown(drawButton, false);
    startMachine();
}

void ZovuvuMakerLayer::startMachine()
{
    // The first call plays "1" and leaves stage at 1; the end of "1" then plays "2", and so on.
    // Once stage reaches kLastStage, further completions change nothing.
    if (stage < 0 || stage >= kLastStage) return;
    const int from = stage++;
    if (machine) machine->setAnimation(0, kStageAnimations[static_cast<std::size_t>(from)], false);
    // Told once per draw, when the first animation has been set; the zoom sound below goes with
    // the third one, "3".
    if (from == 0) call(drawStartCallback);
    if (from == 2) SoundManager::getInstance()->playSoundEffect(kSoundDrawZoomIn);
}

void ZovuvuMakerLayer::onMachineEvent(const engine::SkeletonEvent& event)
{
    // Other events in the machine's animations are ignored; only this one produces a result.
    if (event.name != "ball_pop") return;
    showResult();
    startConfetti(confetti);
    if (light) {
        light->setVisible(true);
        light->setAnimation(0, "animation", false);
    }
}

void ZovuvuMakerLayer::showResult()
{
    SoundManager::getInstance()->playSoundEffect(kSoundDrawBallOpen);
    // From here on the Back key may leave the screen again.
    drawing = false;
    UserInfo* record = UserInfo::getInstance();
    const int skin = record->getRandomSkinAmongNotHiddenForDraw();
    // Whether it is new is the record's answer before the draw; the fish is built after the
    // unlock, so that a new skin shows in its colours and not locked.
    const bool owned = !record->isLockedSkin(skin);
    // Paid here, not when the draw began: a phone that stored the record while the machine ran
    // and was then killed would have lost the coins without the skin.
    record->coins -= kDrawPrice;
    record->unlockSkinAt(skin);
    engine::Trace::emit("draw",
                        {{"skin", skin}, {"new", owned ? "owned" : "new"}, {"coins", int(record->coins)}});
    // Stored after both the payment and the unlock, so this save holds the two together.
    record->storeProgress();
    // Comes after the payment because the again button judges the coins that are left: with 150
    // coins and a price of 100, 50 remain and it turns grey.
    showResultUI(skin, owned, true);
    TapjoyX::getInstance()->logEventInEconomy(kEconomyDraw, skin + 1);
}

void ZovuvuMakerLayer::showResultUI(int skin, bool owned, bool closeVisible)
{
    shown = true;
    // Kept as an item number, one above the skin: skin 4 is item 5. The fish, the share events and
    // playThis all use it in this form.
    drawnItem = skin + 1;
    setShown(machine, true);
    removeZovuvuSkin();
    if (const SkinInfo* info = skinInfo(skin)) {
        const std::string name = LocalizationManager::getInstance()->getLocalizationString(info->name);
        if (auto label = engine::Label::createWithTTF(name, currentFontPath(), kNameSize)) {
            label->setTextColor(kNameColor);
            // A long translated name is fitted to the visible width less a margin on both sides.
            fitLabelToWidth(label.get(), visibleSize.width - 2 * kRowMargin);
            label->setPosition(engine::Vec2(halfSize.width, visibleSize.height * kNameHeight) +
                               visibleOrigin);
            addChild(label, kResultDepth, kNameTag);
        }
    }
    if (auto fish = IdleZovuvuLayer::getIdleZovuvuSkin(drawnItem)) {
        fish->setPosition(engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin);
        // Shows the fish at its selected size and, for the golden fish, starts the twinkle.
        fish->setSelected(true);
        addChild(fish, kResultDepth, kFishTag);
    }
    setShown(shareButton, true);
    setShown(playButton, true);
    setShown(againButton, true);
    if (againButton) {
        // A player short of coins still sees the button; pressing it while grey only plays the
        // refusal sound in btnCallback.
        if (UserInfo::getInstance()->coins >= kDrawPrice) {
            againButton->setColored();
        } else {
            againButton->setGrayed();
        }
    }
    setShown(closeButton, closeVisible);

    const char* key = owned ? "Skin_TryAgain" : "Skin_New";
    SoundManager::getInstance()->playSoundEffect(owned ? kSoundFanfareNormal : kSoundFanfareNew);
    setConfettiRate(confetti, owned ? kOwnedConfettiRate : kNewConfettiRate);
    if (resultLabel) {
        // The label is reused from draw to draw. Without the stop and the reset, the pulse of an
        // earlier new skin would go on under the text for an owned one, or leave it at some size
        // in between.
        resultLabel->stopAllActions();
        resultLabel->setScale(1);
        resultLabel->setString(LocalizationManager::getInstance()->getLocalizationString(key));
        if (!owned) {
            // One beat takes half a second: a quarter up to 1.2 and a quarter back to 1.
            resultLabel->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                          engine::ScaleTo::create(kPulseSeconds, 1)})));
        }
        resultLabel->setVisible(true);
    }
    startConfetti(confetti);
    callUiChange(kUiDrawResult);
}

void ZovuvuMakerLayer::btnCallback(engine::Node* sender)
{
    if (!sender) return;
    engine::RefPtr<ZovuvuMakerLayer> keep(this); // play and close may end the screen's scene
    // stage leaves kStageIdle with the first draw, so presses before it, the first draw press
    // included, are not reported.
    if (stage != kStageIdle) call(buttonPressedCallback);
    SoundManager* sounds = SoundManager::getInstance();
    switch (sender->getTag()) {
    case kDrawTag:
        sounds->playSoundEffect(kSoundButton);
        processToStartMachine();
        break;
    case kPlayTag: playThis(); break;
    case kShareTag:
        // Sharing takes two presses on such a device: the first only changes the tag and shows the
        // video button, the second arrives under kShareOfferedTag and shares. A device at level 1
        // or below falls through and shares at once.
        if (UserInfo::getInstance()->devicePerformance > kVideoShareDeviceLevel) {
            // A video of the draw can be shared too: offer it beside the share button first.
            sender->setTag(kShareOfferedTag);
            setShown(videoShareButton, true);
            break;
        }
        [[fallthrough]];
    case kShareOfferedTag:
        TapjoyX::getInstance()->logEventInUIFlow("ShareSkin", drawnItem);
        // The share button keeps its offered tag, so another press on the same result shares
        // directly without bringing the video button back.
        setShown(videoShareButton, false);
        call(shareCallback);
        break;
    case kVideoShareTag:
        sounds->playSoundEffect(kSoundButton);
        TapjoyX::getInstance()->logEventInUIFlow("ShareDrawVideo", drawnItem);
        call(videoShareCallback);
        break;
    case kAgainTag:
        // Leaves before anything changes, so the result stays on screen.
        if (againButton && againButton->isGrayed()) {
            sounds->playSoundEffect(kSoundButtonNotWork);
            break;
        }
        sounds->playSoundEffect(kSoundButton);
        callUiChange(kUiDrawAgain);
        removeZovuvuSkin();
        if (machine) {
            // Only the look goes back to idle. The listeners from showLayer serve the next draw as
            // well, and stage stays at its end until the draw button resets it.
            machine->setVisible(true);
            machine->setAnimation(0, "idle", true);
        }
        setMachineSkin();
        setShown(drawButton, true);
        // Leaves the draw button alone, so it stays visible from the line above while play, in the
        // same place, disappears.
        hideResultButtons();
        break;
    case kCloseTag:
        sounds->playSoundEffect(kSoundButton);
        hideThis();
        break;
    default: break;
    }
}

void ZovuvuMakerLayer::playThis()
{
    UserInfo* record = UserInfo::getInstance();
    // Random choice is switched off together with selecting the drawn fish. selectedSkin takes the
    // item number, so skin 4 is stored as 5.
    record->randomSkinMode = false;
    record->selectedSkin = drawnItem;
    call(playCallback);
}

void ZovuvuMakerLayer::hideThis()
{
    hideResultButtons();
    removeZovuvuSkin();
    shown = false;
    // Comes last because the callback may end the scene; both callers hold a reference to the
    // layer until they return. The layer does not hide itself here but leaves that to the
    // callback.
    call(closeCallback);
}

void ZovuvuMakerLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // The listener stays registered while the screen is hidden, so visibility decides whether the
    // key is meant for it.
    if (!isVisible() || key != engine::KeyCode::Back) return;
    // Stopped even while a draw is running, so that the key does nothing here and does not reach
    // another screen either.
    if (event) event->stopPropagation();
    // A draw under way finishes first; otherwise the key leaves, as on every other screen: before
    // a first draw or after "again" nothing has been paid.
    if (drawing) return;
    engine::RefPtr<ZovuvuMakerLayer> keep(this);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    hideThis();
}

} // namespace gillwick
