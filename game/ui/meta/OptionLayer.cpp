/*
 * Lays out the option controls as a small grid and passes each press on to the owner. A control's
 * tag is its index in controls_ and callbacks_, and the menu handlers read it back from the
 * pressed node to find the callback to run. init builds everything through initMainLayer, where
 * addControl places each item with its caption, so callbacks and switch states can be set once
 * init has succeeded. Visibility goes through setVisible, which keeps shown_ in step so that the
 * back key acts only while the screen is open.
 */
#include "game/ui/meta/OptionLayer.h"

#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/services/VisibleFit.h"
#include "game/ui/meta/MetaTrace.h"
#include "game/services/ReadableText.h"

#include "engine/action/Actions.h"
#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"

#include <string>

namespace gillwick {

namespace {

constexpr const char* kButtonArt = "button_middle_white.png";
constexpr const char* kButtonPressedArt = "button_middle_white_click.png";
constexpr float kControlGap = 14;
constexpr float kGridMargin = 20;
constexpr float kLabelFontSize = 32;
constexpr float kLabelMaxWidth = 550;
constexpr engine::Color4B kLabelColor{255, 0, 0, 255};
constexpr std::uint8_t kCloseOpacity = 150;
constexpr float kCloseInset = 20;
constexpr float kCountFontSize = 45;
constexpr engine::Color4B kCountColor{15, 105, 254, 255};
constexpr float kCountLift = 0.7f; // of the count label's height, above the switch
constexpr float kCountRise = 150;
constexpr int kCountDrift = 25; // the count drifts sideways by up to this much either way
constexpr int kCountDepth = 10;

// A white button with an icon in its middle that sinks while pressed.
engine::RefPtr<MenuItemImageButton> whiteButton(const char* icon)
{
    auto button = MenuItemImageButton::create();
    auto normal = engine::MenuItemImage::spriteFor(kButtonArt);
    // Without the normal art there is no button at all and callers get null; the pressed art and
    // the icon are optional.
    if (!button || !normal) return nullptr;
    button->setNormalImage(normal);
    if (auto pressed = engine::MenuItemImage::spriteFor(kButtonPressedArt)) button->setSelectedImage(pressed);
    if (auto picture = engine::MenuItemImage::spriteFor(icon)) {
        // Read after the images are set, so that the icon is centred on the finished button.
        const engine::Size size = button->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        button->addChild(picture, 1);
        button->setDecorations(picture.get());
    }
    return button;
}

bool isTag(int tag)
{
    // Guards the array lookups. Tag 2 passes although no control carries it, so its entry in
    // controls_ stays null.
    return tag >= 0 && tag < OptionLayer::kTagCount;
}

} // namespace

bool OptionLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    soundSwitchCount_ = 0;
    // Only setVisible(true) raises this, so the back key is ignored until the owner shows the
    // screen.
    shown_ = false;
    initMainLayer();

    auto& events = director->getEventDispatcher();
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    events.addEventListenerWithSceneGraphPriority(keyListener_, this);
    // Nothing beneath (or drawn later above) an open options screen hears a touch or a key.
    events.setModal(this, true);
    return true;
}

void OptionLayer::initMainLayer()
{
    auto main = engine::Layer::create();
    // Shifted once by the visible origin, so positions inside are measured from the corner of the
    // visible area.
    main->setPosition(visibleOrigin_);
    addChild(main);
    mainLayer_ = main.get();
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    mainLayer_->addChild(menu, 1);
    menu_ = menu.get();

    engine::Size size;
    // The art is measured before any control exists, because the scale has to be known when
    // addControl places the first one.
    if (auto probe = engine::MenuItemImage::spriteFor(kButtonArt)) size = probe->getContentSize();
    const float w = size.width;
    const float h = size.height;
    const float hw = visibleSizeHalf_.width;
    const float hh = visibleSizeHalf_.height;
    // The three columns span the design width; a narrower screen shrinks the grid about its middle.
    gridScale_ = visibleWidthFit(3 * w + 2 * kControlGap, kGridMargin);
    // Distance between column centres. With art 200 wide at scale 1 it is 214: the buttons stand
    // at hw - 214, hw and hw + 214, the switches at hw - 107 and hw + 107.
    const float step = (w + kControlGap) * gridScale_;
    // The rows lie one button height above and below the middle, which leaves a full height
    // between them for the upper row's captions.
    const float rise = h * gridScale_;

    // The order of the two items fixes the meaning of the index: 0 shows the on icon, 1 the off
    // icon.
    auto makeSwitch = [this](const char* onIcon, const char* offIcon) {
        return engine::MenuItemToggle::createWithCallback(
            [this](engine::Node* sender) { setToggleButton(sender); },
            {whiteButton(onIcon), whiteButton(offIcon)});
    };
    auto sound = makeSwitch("icon_sound.png", "icon_sound_off.png");
    // Two switches over three buttons: they sit between the columns, centred like the row below.
    addControl(sound.get(), kSoundTag, {hw - step / 2, hh + rise}, "OptionSound");
    auto reminders = makeSwitch("icon_reminder.png", "icon_reminder_off.png");
    addControl(reminders.get(), kNotificationTag, {hw + step / 2, hh + rise}, "OptionNoti");
    // Has to follow addControl, since setSwitchState finds the toggle through controls_.
    setSwitchState(kSoundTag, SoundManager::getInstance()->isMuted() ? 1 : 0);
    setSwitchState(kNotificationTag, UserInfo::getInstance()->notificationsOn != 0 ? 0 : 1);

    struct ButtonSpec {
        int tag;
        const char* icon;
        const char* key;
        int column;
    };
    static constexpr ButtonSpec kButtons[] = {
        {kTutorialTag, "icon_tutorial.png", "OptionTutorial", -1},
        {kFacebookTag, "icon_facebook.png", "OptionFacebook", 0},
        {kCreditTag, "icon_credit.png", "OptionCredit", 1},
    };
    for (const ButtonSpec& entry : kButtons) {
        auto button = whiteButton(entry.icon);
        // Missing art drops just this button and its caption; the others keep their columns.
        if (!button) continue;
        button->setCallback([this](engine::Node* sender) { btnCallback(sender); });
        addControl(button.get(), entry.tag, {hw + static_cast<float>(entry.column) * step, hh - rise}, entry.key);
    }

    if (auto close = MenuItemSameImage::create("GW_UI_x.png", [this](engine::Node*) { hideThis(); })) {
        const engine::Size closeSize = close->getContentSize();
        // The close button takes no grid scale and no tag. It sits in the top left corner: art 80
        // wide and high has its centre 60 from both edges.
        close->setOpacity(kCloseOpacity);
        close->setPosition(closeSize.width * 0.5f + kCloseInset,
                           visibleSize_.height - closeSize.height * 0.5f - kCloseInset);
        menu_->addChild(close);
        closeButton_ = close.get();
    }
}

void OptionLayer::addControl(engine::MenuItem* control, int tag, engine::Vec2 position, const char* labelKey)
{
    // A control that could not be made gets no caption either. The tag is used as an index
    // unchecked, so callers must pass one from the enum.
    if (!control || !menu_) return;
    control->setTag(tag);
    control->setPosition(position);
    control->setScale(gridScale_);
    menu_->addChild(control);
    controls_[static_cast<std::size_t>(tag)] = control;
    const std::string text = LocalizationManager::getInstance()->getLocalizationString(labelKey);
    if (auto label = engine::Label::createWithTTF(text, currentFontPath(), kLabelFontSize, 0,
                                                  engine::TextHAlignment::Center)) {
        // No wider than its column, so that longer words wrap instead of meeting the next one.
        label->setMaxLineWidth(std::min(kLabelMaxWidth, control->getContentSize().width + kControlGap));
        label->setTextColor(kLabelColor);
        outlineForContrast(label.get(), {kLabelColor.r, kLabelColor.g, kLabelColor.b});
        // Anchored at its top centre, so a wrapped caption grows downwards from the control's
        // lower edge.
        label->setAnchorPoint({0.5f, 1});
        label->setScale(gridScale_);
        label->setPosition(position.x, position.y - control->getContentSize().height * 0.5f * gridScale_);
        mainLayer_->addChild(label);
    }
}

engine::MenuItemToggle* OptionLayer::getSwitch(int tag) const
{
    // Only these two entries hold toggles, which is what makes the cast below valid.
    if (tag != kSoundTag && tag != kNotificationTag) return nullptr;
    return static_cast<engine::MenuItemToggle*>(controls_[static_cast<std::size_t>(tag)]);
}

engine::Node* OptionLayer::getControl(int tag) const
{
    return isTag(tag) ? controls_[static_cast<std::size_t>(tag)] : nullptr;
}

void OptionLayer::setSwitchState(int tag, int state)
{
    // Every state other than 0 counts as off.
    if (engine::MenuItemToggle* toggle = getSwitch(tag)) toggle->setSelectedIndex(state != 0 ? 1 : 0);
}

int OptionLayer::getSwitchState(int tag) const
{
    const engine::MenuItemToggle* toggle = getSwitch(tag);
    // -1 tells the caller that the tag has no switch.
    return toggle ? static_cast<int>(toggle->getSelectedIndex()) : -1;
}

void OptionLayer::setCallback(int tag, ControlCallback callback)
{
    // An empty function clears the entry, and a press then calls nothing.
    if (isTag(tag)) callbacks_[static_cast<std::size_t>(tag)] = std::move(callback);
}

void OptionLayer::setToggleButton(engine::Node* toggle)
{
    if (!toggle || !isTag(toggle->getTag())) return;
    const int tag = toggle->getTag();
    MetaTrace::option(tag);
    UserInfo* record = UserInfo::getInstance();
    // Once the achievement is unlocked, presses are no longer counted and no number floats up. The
    // count restarts only in init, so hiding and showing the screen keeps it.
    if (tag == kSoundTag && !record->isAchievementUnlocked(7)) {
        ++soundSwitchCount_;
        showSwitchCount(toggle);
        // Compared with >=, so if the achievement is still locked after the hundredth press, the
        // next one reports it again.
        if (soundSwitchCount_ >= kSwitchesForAchievement)
            record->setAchievementInfoWithType(kAchievementSoundToggle);
    }
    if (const ControlCallback& callback = callbacks_[static_cast<std::size_t>(tag)]) {
        // Runs from a copy, so that the callback may replace its own entry through setCallback
        // while it is running.
        ControlCallback call = callback;
        call(toggle);
    }
}

void OptionLayer::showSwitchCount(engine::Node* toggle)
{
    auto label =
        engine::Label::createWithTTF(std::to_string(soundSwitchCount_), currentFontPath(), kCountFontSize);
    if (!label || !mainLayer_) return;
    label->setTextColor(kCountColor);
    // The menu sits unscaled at the origin of mainLayer_, so the toggle's position is valid for
    // the label too.
    label->setPosition(toggle->getPosition() + engine::Vec2(0, label->getContentSize().height * kCountLift));
    // Subtracting kCountDrift centres the draw on zero: 10 becomes a drift of -15, 40 one of 15.
    const float drift =
        static_cast<float>(engine::Random48::getInstance().nextBelow(2 * kCountDrift) - kCountDrift);
    // The fade lasts slightly longer than the rise, so the label finishes its path before
    // RemoveSelf takes it away. Without that removal every press would leave an invisible label
    // behind.
    label->runAction(
        engine::Spawn::create({engine::MoveBy::create(kCountRiseSeconds, {drift, kCountRise}),
                               engine::Sequence::create({engine::FadeOut::create(kCountFadeSeconds),
                                                         engine::RemoveSelf::create()})}));
    mainLayer_->addChild(label, kCountDepth);
}

void OptionLayer::btnCallback(engine::Node* button)
{
    if (!button || !isTag(button->getTag())) return;
    const int tag = button->getTag();
    MetaTrace::option(tag);
    // The callback may release the owner's last reference to this layer; this one keeps it alive
    // until the handler returns.
    engine::RefPtr<OptionLayer> keep(this);
    if (const ControlCallback& callback = callbacks_[static_cast<std::size_t>(tag)]) {
        ControlCallback call = callback;
        call(button);
    }
    // Logged after the callback, and also when no callback is set.
    TapjoyX::getInstance()->logEventInUIFlowOption(tag);
}

void OptionLayer::hideThis()
{
    // setVisible below still needs the layer after the callback, which may have let go of it.
    engine::RefPtr<OptionLayer> keep(this);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (hideCallback_) {
        // Called while isShown() is still true, and from a copy so that the callback may set
        // another one.
        HideCallback callback = hideCallback_;
        callback(this);
    }
    setVisible(false);
}

void OptionLayer::setVisible(bool visible)
{
    Layer::setVisible(visible);
    // onKeyReleased tests this flag, so hiding the layer by any route through here also silences
    // the back key.
    shown_ = visible;
}

void OptionLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // While hidden, the key is left untouched for other listeners; while shown, it is stopped so
    // that one press does not also act on another screen.
    if (!shown_ || key != engine::KeyCode::Back) return;
    if (event) event->stopPropagation();
    hideThis();
}

} // namespace gillwick
