/*
 * Builds the credits from a colour, a moving roll and a fixed frame, then carries them from the
 * roll to the hidden fish. The frame is built last because it needs the window and the fishDrop_
 * that the roll leaves behind. One action moves rollingLayer_ while the scheduled checkRoll
 * compares the last line's height with stopHeight_; on arrival stopRoll ends both and reveals the
 * fish. The close button and the back key both leave through removeThis(), which does its work
 * once.
 */
#include "game/ui/meta/CreditLayer.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/SocialX.h"
#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/services/VisibleFit.h"
#include "game/services/ReadableText.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace gillwick {

namespace {

constexpr engine::Color4B kBackgroundColor{233, 149, 32, 255};
constexpr engine::Color3B kHeadingColor{255, 61, 1};
constexpr engine::Color3B kFontsHeadingColor{122, 50, 190};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kCopyrightColor{0, 0, 0, 255};
constexpr float kHeadingFontSize = 40;
constexpr float kNameFontSize = 30;
constexpr float kTitleFontSize = 40;
constexpr float kCopyrightFontSize = 25;
constexpr float kLinkFontSize = 42;
constexpr float kNameMaxWidth = 560;
constexpr const char* kCopyrightFont = "fonts/kimberley bl.ttf";
constexpr float kFirstLineHeight = 0.55f; // of the visible height: the logo, when the roll starts
constexpr float kHeadingGap = 40;         // above each heading
constexpr float kLineGap = 8;
constexpr int kDotLines = 10;
constexpr float kDotPitch = 50;
constexpr float kFishBelowLastLine = 30; // between the last line's foot and the fish
constexpr float kLightTurn = -45;
constexpr float kLightBlinkSeconds = 2;
constexpr int kLightBlinks = 10;
constexpr float kLinkSpread = 135;      // each side of the middle
constexpr float kLinkMargin = 8;        // beside the links where the screen is narrower than they are
constexpr float kLinkGap = 60;          // between the frame's picture and the buttons' centre
constexpr float kRollWindowMargin = 10; // between the links' texts and the roll
constexpr float kCloseInset = 20;
constexpr std::uint8_t kCloseOpacity = 150;
// The roll lies over the background and under the frame, so the picture, links and close button
// are drawn above it.
constexpr int kRollingDepth = 1;
constexpr int kFrameDepth = 10;
// Marks the roll's action so that stopRoll can end it and isRolling can find it without keeping a
// pointer to it.
constexpr int kRollTag = 0x0C4E;

// One heading and the slice of kNames under it. {"CreditAR", 2, 3} takes kNames[2] to kNames[4],
// which are 3, 4 and 5, and so shows CreditPPL3, CreditPPL4 and CreditPPL5. A number added to
// kNames shifts the firstName of each heading after it.
struct Heading {
    const char* key;
    int firstName; // index into kNames
    int nameCount;
};
// The people under each heading, by their key numbers; person 4 is listed twice.
constexpr int kNames[] = {1, 2, 3, 4, 5, 6, 7, 4, 8, 9, 10};
constexpr Heading kHeadings[] = {
    {"CreditPD", 0, 1}, {"CreditPG", 1, 1}, {"CreditAR", 2, 3}, {"CreditGD", 5, 1},
    {"CreditSD", 6, 1}, {"CreditMS", 7, 1}, {"CreditBS", 8, 1}, {"CreditTT", 9, 2},
};
// An index into kHeadings, here CreditBS, the one heading drawn in kFontsHeadingColor; it has to
// move with that entry if the table is reordered.
constexpr int kFontsHeading = 6;

std::string localized(const std::string& key)
{
    return LocalizationManager::getInstance()->getLocalizationString(key);
}

} // namespace

bool CreditLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    // Read before the init calls below, since the roll and the frame place their children by these
    // values.
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    closeCallback_ = nullptr;
    initBackgroundLayer();
    initMovingLayer();
    initUILayer();
    return rollingLayer_ != nullptr;
}

void CreditLayer::initBackgroundLayer()
{
    if (auto background = engine::LayerColor::create(kBackgroundColor)) addChild(background, 0);
}

// Adds one centred text whose top edge is at `y`, then lowers `y` by the text's height and
// kLineGap, so successive calls stack downwards. The height is read after the line width is set,
// so a wrapped text takes the room of all its lines. The width is 560 unless the screen is
// narrower: a visible width of 500 gives 484. Returns null and leaves `y` alone when the label
// can't be made.
engine::Label* CreditLayer::addRollLabel(const std::string& text, float size, engine::Color3B colour,
                                         float& y)
{
    auto label =
        engine::Label::createWithTTF(text, currentFontPath(), size, 0, engine::TextHAlignment::Center);
    if (!label) return nullptr;
    // Wrapped within the visible width too: a tall phone shows less than the design's.
    label->setMaxLineWidth(std::min(kNameMaxWidth, visibleSize_.width - 2 * kLinkMargin));
    label->setAnchorPoint({0.5f, 1});
    label->setColor(colour);
    label->setPosition(visibleSizeHalf_.width, y);
    rollingLayer_->addChild(label);
    y -= label->getContentSize().height + kLineGap;
    return label.get();
}

void CreditLayer::initMovingLayer()
{
    // The roll shows above the frame's links only (initUILayer sets the window's bottom), so its
    // lines never run under their texts.
    auto window = engine::ClippingRectangleNode::create(
        engine::Rect(visibleOrigin_.x, visibleOrigin_.y, visibleSize_.width, visibleSize_.height));
    addChild(window, kRollingDepth);
    rollWindow_ = window.get();
    auto rolling = engine::Layer::create();
    // With the layer on the visible origin, its children are placed from the visible corner, and
    // their y values compare directly with visibleSize_.height.
    rolling->setPosition(visibleOrigin_);
    window->addChild(rolling);
    rollingLayer_ = rolling.get();

    // The top of the next item. With a visible height of 1136 the logo starts at 624.8; further
    // down `y` turns negative, and those lines wait below the screen until the roll lifts them.
    float y = visibleSize_.height * kFirstLineHeight;
    if (auto logo = engine::MenuItemImage::spriteFor("GW_Font_big+shadow.png")) {
        logo->setAnchorPoint({0.5f, 1});
        logo->setPosition(visibleSizeHalf_.width, y);
        rollingLayer_->addChild(logo);
        y -= logo->getContentSize().height + kLineGap;
    }
    addRollLabel(localized("OptionCredit"), kTitleFontSize, kWhite, y);

    for (int h = 0; h < static_cast<int>(std::size(kHeadings)); ++h) {
        const Heading& heading = kHeadings[h];
        y -= kHeadingGap;
        addRollLabel(localized(heading.key), kHeadingFontSize,
                     h == kFontsHeading ? kFontsHeadingColor : kHeadingColor, y);
        for (int k = 0; k < heading.nameCount; ++k)
            addRollLabel(localized("CreditPPL" + std::to_string(kNames[heading.firstName + k])),
                         kNameFontSize, kWhite, y);
    }

    y -= kHeadingGap;
    addRollLabel(localized("CreditN"), kHeadingFontSize, kWhite, y);
    for (int k = 0; k < kDotLines; ++k) {
        if (auto dot = engine::Label::createWithTTF(".", currentFontPath(), kHeadingFontSize)) {
            dot->setAnchorPoint({0.5f, 1});
            dot->setPosition(visibleSizeHalf_.width, y);
            rollingLayer_->addChild(dot);
        }
        // Stepped even when the dot couldn't be made, so the ten rows always take 500 and the last
        // line keeps its place.
        y -= kDotPitch;
    }
    // Kept because addRollLabel moves `y` on; both the marker and fishDrop_ need the top of the
    // last line, not its foot.
    const float lastLineTop = y;
    engine::Label* last = addRollLabel(localized("CreditU"), kHeadingFontSize, kWhite, y);
    if (last) {
        lastLine_ = last;
    } else {
        // Without a font the roll still needs its end.
        auto marker = engine::Node::create();
        marker->setPosition(visibleSizeHalf_.width, lastLineTop);
        rollingLayer_->addChild(marker);
        lastLine_ = marker.get();
    }

    const bool found = UserInfo::getInstance()->isAchievementUnlocked(kCreditsAchievement);
    if (auto fish = MenuItemSameImage::create("GW_credit_hiddenfish.png",
                                              [this](engine::Node*) { getAchievement(); })) {
        // Under the last line's foot: a long text wraps, and a fixed distance from its top ran into it.
        fish->setPosition(visibleSizeHalf_.width,
                          y - kFishBelowLastLine - fish->getContentSize().height * 0.5f);
        // Found before: it shows, but keeps nothing more to give.
        fish->setEnabled(!found);
        // The menu sits at the rolling layer's origin, so the fish's position holds in that
        // layer's coordinates too, which fishDrop_ and the pointing light rely on. While the fish
        // is not yet found the menu stays hidden until stopRoll shows it.
        auto menu = engine::Menu::create({fish});
        menu->setPosition(0, 0);
        menu->setVisible(found);
        rollingLayer_->addChild(menu);
        hiddenFish_ = menu.get();
        fishButton_ = fish.get();
        fishDrop_ = lastLineTop - (fish->getPositionY() - fish->getContentSize().height * 0.5f);
    }

    // The roll runs until its last line has passed the top edge; the check below stops it before.
    const engine::Vec2 start = rollingLayer_->getPosition();
    // The last line usually starts below the screen, so its y is negative and adds to the
    // distance. At -1500 with a visible height of 1136 the layer moves 2636 in 25 seconds, about
    // 105 a second, and the line reaches a stop height of 738.4 after some 21 seconds.
    const float distance = visibleSize_.height - lastLine_->getPositionY();
    auto roll = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kRollDelaySeconds), engine::MoveBy::create(kRollSeconds, {0, distance}),
         engine::CallFunc::create([this, start] { rollingLayer_->setPosition(start); })}));
    roll->setTag(kRollTag);
    rollingLayer_->runAction(roll);
    lastSeenY_ = lastLineScreenY();
    schedule([this](float dt) { checkRoll(dt); }, "checkRoll");
}

// Builds the fixed frame from the bottom up: the picture, the link buttons above it, and their
// captions on top. The highest caption sets where the roll's window begins. The stop height is the
// larger of two values: with a visible height of 800, frameTop 400 and fishDrop_ 186, the usual
// 520 would put the fish's foot at 334, under the window's edge, so 586 is taken.
void CreditLayer::initUILayer()
{
    auto frame = engine::Layer::create();
    frame->setPosition(visibleOrigin_);
    addChild(frame, kFrameDepth);

    float pictureTop = 0;
    float frameTop = 0;
    if (auto zirur = engine::MenuItemImage::spriteFor("GW_credit_zirur.png")) {
        zirur->setAnchorPoint({0.5f, 0});
        zirur->setPosition(visibleSizeHalf_.width, 0);
        frame->addChild(zirur);
        pictureTop = zirur->getContentSize().height;
    }
    if (auto copyright =
            engine::Label::createWithTTF(localized("CreditCopyRight"), kCopyrightFont, kCopyrightFontSize)) {
        copyright->setAnchorPoint({0.5f, 0});
        copyright->setTextColor(kCopyrightColor);
        outlineForContrast(copyright.get(), {kCopyrightColor.r, kCopyrightColor.g, kCopyrightColor.b});
        copyright->setPosition(visibleSizeHalf_.width, kCloseInset);
        frame->addChild(copyright, 1);
    }

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    frame->addChild(menu, 2);
    struct Link {
        const char* image;
        const char* key;
        float side;
        void (CreditLayer::*action)();
    };
    const Link links[] = {
        {"GW_credit_UI-ostrel.png", "CreditOstrel", -1, &CreditLayer::moveToHomepage},
        {"GW_credit_UI-youtube.png", "CreditOstrelLab", 1, &CreditLayer::moveToYoutube},
    };
    for (const Link& link : links) {
        auto button = MenuItemSameImage::create(
            link.image, [this, action = link.action](engine::Node*) { (this->*action)(); });
        if (!button) continue;
        // The pair spans more than a tall phone's visible width: both shrink towards the middle.
        const float fit = visibleWidthFit(2 * kLinkSpread + button->getContentSize().width, kLinkMargin);
        // The size as drawn, because getContentSize() does not include the scale set below. The
        // spread shrinks by the same factor: at a fit of 0.9 each button stands 121.5 from the
        // middle instead of 135.
        const engine::Size size = button->getContentSize() * fit;
        const engine::Vec2 at(visibleSizeHalf_.width + link.side * kLinkSpread * fit, pictureTop + kLinkGap);
        button->setPosition(at);
        button->setScale(fit);
        menu->addChild(button);
        float top = at.y + size.height * 0.5f;
        if (auto text = engine::Label::createWithTTF(localized(link.key), currentFontPath(), kLinkFontSize, 0,
                                                     engine::TextHAlignment::Center)) {
            // Each caption keeps to its own half, wrapping where a language's is longer.
            text->setMaxLineWidth(2 * kLinkSpread - kLinkMargin);
            // Scaled like the buttons, so the gap between the captions shrinks in step: 262 wide
            // at most on centres 270 apart leaves at least 8 before scaling.
            text->setScale(fit);
            text->setAnchorPoint({0.5f, 0});
            text->setPosition(at.x, top);
            frame->addChild(text, 1);
            top += text->getContentSize().height * fit;
        }
        // The captions may wrap to different heights, so the taller side decides; a button without
        // a caption counts by its own top edge.
        frameTop = std::max(frameTop, top + kRollWindowMargin);
    }
    if (auto close = MenuItemSameImage::create("GW_UI_x.png", [this](engine::Node*) { removeThis(); })) {
        const engine::Size size = close->getContentSize();
        close->setOpacity(kCloseOpacity);
        close->setPosition(size.width * 0.5f + kCloseInset,
                           visibleSize_.height - size.height * 0.5f - kCloseInset);
        menu->addChild(close);
    }
    // The roll stops with the hidden fish above the links: on a short screen (4:3) the usual
    // height left the fish inside the clipped band, over the links.
    stopHeight_ = std::max(visibleSize_.height * kStopHeight, frameTop + fishDrop_);
    frameTop = std::min(frameTop, stopHeight_);
    if (rollWindow_)
        rollWindow_->setClippingRegion(engine::Rect(visibleOrigin_.x, visibleOrigin_.y + frameTop,
                                                    visibleSize_.width, visibleSize_.height - frameTop));
}

// The last line's position is relative to the rolling layer, so it goes through that parent to
// reach world space, and the visible origin is then taken off. The result has the same base as
// stopHeight_. It is 0 when there is no last line or it has no parent.
float CreditLayer::lastLineScreenY() const
{
    if (!lastLine_ || !lastLine_->getParent()) return 0;
    return lastLine_->getParent()->convertToWorldSpace(lastLine_->getPosition()).y - visibleOrigin_.y;
}

bool CreditLayer::isRolling() const
{
    return rollingLayer_ && rollingLayer_->getActionByTag(kRollTag) != nullptr;
}

// Runs on the schedule set in initMovingLayer. With a target of 738, a step from 730 to 745 misses
// the tolerance of 3 on both sides but still counts as a crossing. When the roll jumps back to its
// start, the line falls below the target, which the crossing test does not take for an arrival.
void CreditLayer::checkRoll(float)
{
    const float target = stopHeight_;
    const float y = lastLineScreenY();
    // A long frame may carry the line past the window; crossing the height counts too.
    const bool arrived = std::fabs(y - target) <= kStopTolerance || (lastSeenY_ < target && y >= target);
    lastSeenY_ = y;
    if (arrived) stopRoll();
}

// Ends the check and the movement, leaving the rolling layer where it stands, then shows the fish
// after kFishShowDelay. The name must match the one given to schedule(). The light comes after
// Show in the sequence, so it never points at a fish still hidden.
void CreditLayer::stopRoll()
{
    unschedule("checkRoll");
    if (rollingLayer_) rollingLayer_->stopActionByTag(kRollTag);
    if (!hiddenFish_) return;
    hiddenFish_->runAction(
        engine::Sequence::create({engine::DelayTime::create(kFishShowDelay), engine::Show::create(),
                                  engine::CallFunc::create([this] { bouncingButton(); })}));
}

// Adds the light only while the achievement is locked, the fish exists and no light is there yet,
// so a second call adds nothing. The light goes on the rolling layer beside the fish's menu.
void CreditLayer::bouncingButton()
{
    if (UserInfo::getInstance()->isAchievementUnlocked(kCreditsAchievement) || !fishButton_ || pointerLight_)
        return;
    auto light = engine::MenuItemImage::spriteFor("GW_Tuto_light.png");
    if (!light) return;
    const engine::Size fish = fishButton_->getContentSize();
    light->setAnchorPoint({0.5f, 0});
    light->setRotation(kLightTurn);
    // The light's foot goes to the fish's upper left corner: for a fish 100 by 80 centred at (320,
    // -1300) that is (270, -1260).
    light->setPosition(fishButton_->getPosition() + engine::Vec2(-fish.width * 0.5f, fish.height * 0.5f));
    light->runAction(engine::RepeatForever::create(engine::Blink::create(kLightBlinkSeconds, kLightBlinks)));
    rollingLayer_->addChild(light);
    pointerLight_ = light.get();
}

// Records the find and then makes the fish inert, so the same showing can't run this again by a
// tap. The new-achievement flag follows the setter's result: 1 when it returns true, otherwise 0.
// The light's pointer is cleared along with its removal because it is a plain pointer to a child
// that is now gone.
void CreditLayer::getAchievement()
{
    FlurryX::getInstance()->logEvent("DeepSeaFish");
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    UserInfo* record = UserInfo::getInstance();
    const bool unlocked = record->setAchievementInfoWithType(kAchievementCreditsFish);
    record->newAchievementFlags[kCreditsAchievement] = unlocked ? 1 : 0;
    if (pointerLight_) {
        pointerLight_->removeFromParent();
        pointerLight_ = nullptr;
    }
    if (fishButton_) fishButton_->setEnabled(false);
}

void CreditLayer::moveToHomepage()
{
    FlurryX::getInstance()->logEvent("Homepage");
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    SocialX::getInstance()->openHomepage();
}

void CreditLayer::moveToYoutube()
{
    FlurryX::getInstance()->logEvent("Video");
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    SocialX::getInstance()->openYoutubePage();
}

// No tap handler is passed, so ModalInput registers only the key listener; touches elsewhere are
// held back by this layer being the modal node.
void CreditLayer::enableLayerTouch()
{
    input_.enable(this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
}

void CreditLayer::disableLayerTouch()
{
    input_.disable();
}

// Acts on Back alone and lets other keys pass. The event is stopped before the layer goes, so the
// same press does not travel on to the screen beneath.
void CreditLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    if (!input_.isEnabled() || key != engine::KeyCode::Back) return;
    if (event) event->stopPropagation();
    removeThis();
}

// The flag makes a second close request return at once, so the sound and the callback run one
// time. `keep` holds the layer alive to the end, since the owner may drop its reference in the
// callback and removeFromParent gives up the parent's. Input is released before the callback, so
// the owner can enable another screen there without this one ending that screen's modal state
// afterwards.
void CreditLayer::removeThis()
{
    if (removed_) return;
    removed_ = true;
    engine::RefPtr<CreditLayer> keep(this);
    disableLayerTouch();
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (closeCallback_) {
        // Called through a copy, so setting a new close callback from inside it does not destroy
        // the function that is running.
        CloseCallback callback = closeCallback_;
        callback(this);
    }
    removeFromParent();
}

} // namespace gillwick
