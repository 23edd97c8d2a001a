/*
 * Lays out a result panel: one offer in the centre, with a button or a text saying what is still
 * missing, and for some result types two smaller offers at the sides. initMainLayer builds it once
 * from resultType, and baseY must hold its value by then. updateMainLayer later reads coins, gift
 * time and video state again, and may turn a single offer into a panel with sides or into the
 * draw. centerState, leftState and rightState record which form each place has. Pointers to
 * children are raw, so code that removes a child also clears them.
 */
#include "game/ui/hub/ResultMainLayer.h"

#include "game/bridge/AdColonyX.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/UserInfo.h"
#include "game/play/DiscScale.h"
#include "game/services/GraySprite.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemImageButton.h"
#include "game/ui/collection/IdleZovuvuLayer.h"
#include "game/ui/hub/ResultTrace.h"
#include "game/services/ReadableText.h"

#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

#include <cmath>
#include <string>

namespace gillwick {

namespace {

// The picture and text keys of one kind of offer. Rows are found by kind, so their order is free,
// but a second row of the same kind would not be reached.
struct OfferLook {
    int kind;
    const char* icon;
    const char* buttonKey;
    const char* sideKey; // null where the kind is never a side offer
};
constexpr OfferLook kOfferLooks[] = {
    {kOfferGift, "icon_gift.png", "ResultGiftBtn", "ResultGiftBtn"},
    {kOfferDraw, "icon_draw.png", "ResultDrawBtn", "ResultDraw"},
    {kOfferVideo, "icon_watchads.png", "ResultVideo1", "ResultVideo1"},
    {kOfferRate, "icon_rate.png", "ResultRateBtn", nullptr},
    {kOfferSocial, "button_icon_facebook.png", "ResultLikeBtn", nullptr},
    {kOfferShareVideo, "icon_share.png", "ResultShareBtn", nullptr},
    {kOfferArtwork, "icon_artwork.png", "ResultArtwork", nullptr},
};

// Null for a kind without a row. The centre's code tests for that; setLeftUI and setRightUI do
// not, because the kinds they let through all have rows. A kind added to their guards needs a row
// here too.
const OfferLook* lookOf(int kind)
{
    for (const OfferLook& look : kOfferLooks)
        if (look.kind == kind) return &look;
    return nullptr;
}

// Layout, in units of the layout scale s below the base height B.
constexpr float kLabelRowAboveButtons = 153;
constexpr float kCenterIconDrop = 45;
constexpr float kMainButtonDrop = 145;
// The title stands on its line and the detail hangs from its own, so the two drops leave a gap of
// 6. With baseY 500 and s 1, the title's bottom is at 368 and the detail's top at 362.
constexpr float kInfoTitleDrop = 132;
constexpr float kInfoDetailDrop = 138;
constexpr float kEarnedInfoDrop = 120;
constexpr float kSideIconRaise = 8;
constexpr float kLeftIconX = 0.225f; // of the visible width
constexpr float kRightIconX = 0.775f;
constexpr float kSideIconScale = 0.5f;
constexpr float kPressedSideIconScale = 0.6f;
constexpr float kSideGreyRate = 0.8f;
constexpr float kSideTooltipX = 0.8f; // of the icon's size
constexpr float kSideTooltipY = 0.75f;
constexpr float kSideLabelSize = 40;
// The columns are centred on the two icons. At a visible width of 640 the icons stand at 144 and
// 496, and columns of 256 span 16 to 272 and 368 to 624, so the texts of the two sides cannot
// meet.
constexpr float kSideTextWidth = 0.4f; // of the visible width: a side's column
constexpr float kSideDetailSize = 35;
constexpr float kSideEarnedDetailSize = 36;
constexpr float kSideEarnedDetailRaise = 2;
constexpr float kSidePanelRaise = 20;
constexpr float kFollowUpIconRaise = 60;
constexpr float kBubbleX = 0.5f; // of the centre icon's size
constexpr float kBubbleY = 0.8f;
constexpr float kNoticeBetween = 0.45f; // of the way from the button row up to the main button
constexpr float kNoticeDrop = 18;
constexpr float kNoticeRowClearance = 48; // above the row's middle: half its tallest button and a little
constexpr float kCenterTextMargin = 16; // beside the centre's texts where they fill the visible width
constexpr int kMainButtonZ = 1;
constexpr int kTooltipZ = 1000;
constexpr int kSideZ = 1;
constexpr int kTooltipTag = 7100;
// A skin number. The collection's items count the random entry as 0, so the figure is asked for as
// item 54.
constexpr int kHiddenSocialSkin = 53;

constexpr engine::Color4B kOfferOrange{255, 61, 1, 255};
constexpr engine::Color4B kInfoBlue{3, 191, 255, 255};
constexpr engine::Color4B kInfoBlack{0, 0, 0, 255};
constexpr engine::Color4B kInfoWhite{255, 255, 255, 255};

float mainButtonFontSize(int language)
{
    switch (language) {
    case LanguageCode::English: return 46;
    case LanguageCode::Chinese: return 52;
    case LanguageCode::Japanese: return 41;
    default: return 50;
    }
}

float noticeFontSize(int language)
{
    return language == LanguageCode::Japanese ? 32 : 40;
}

std::string text(const char* key)
{
    return LocalizationManager::getInstance()->getLocalizationString(key);
}

engine::RefPtr<engine::Sprite> iconSprite(const char* name)
{
    return name ? engine::MenuItemImage::spriteFor(name) : nullptr;
}

// A name known to the sprite frame cache is taken from there; otherwise the name itself goes to
// GraySprite::create. The result can be null, which the side builders test.
engine::RefPtr<GraySprite> graySpriteFor(const char* name)
{
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return GraySprite::createWithSpriteFrameName(name);
    return GraySprite::create(name);
}

// Accepts null because the information labels are made only when first needed.
void setShown(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}

} // namespace

// The listener's callbacks hold a plain pointer to this panel, so the listener must leave the
// dispatcher before the panel is gone.
ResultMainLayer::~ResultMainLayer()
{
    if (touchListener)
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener);
}

bool ResultMainLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = {visibleSize.width / 2, visibleSize.height / 2};
    visibleOrigin = director->getVisibleOrigin();
    resultType = kResultGift1;
    sidePanel = false;
    return true;
}

// A slot outside the range is ignored, and setting a slot again replaces its earlier action.
void ResultMainLayer::setAction(int slot, Action action)
{
    if (slot >= 0 && slot < kResultActionSlots) actions[static_cast<std::size_t>(slot)] = std::move(action);
}

void ResultMainLayer::initMainLayer(float rowY)
{
    if (body) return; // one layout per result screen
    buttonRowY = rowY;
    labelRowY = rowY + kLabelRowAboveButtons;
    // Laid over the disc: the disc's scale, held to the visible width on a tall phone.
    const float scale = discLayoutScale();
    // A scale that is not finite or not above zero falls back to 1, since s is also a divisor, in
    // noticeWidth and, through sideScale, for the side tooltip.
    s = std::isfinite(scale) && scale > 0 ? scale : 1;
    sideScale = kSideIconScale * s;
    pressedSideScale = kPressedSideIconScale * s;

    // Scaled about the middle of the screen, as the whole panel grows out of it.
    auto panelBody = engine::Node::create();
    // The body covers the visible area, so its children are placed relative to the visible origin,
    // while labels and buttons added to the panel itself use panel coordinates and carry the scale
    // s themselves.
    panelBody->setAnchorPoint({0.5f, 0.5f});
    panelBody->setContentSize(visibleSize);
    panelBody->setPosition(visibleOrigin + engine::Vec2(halfSize.width, halfSize.height));
    panelBody->setScale(s);
    panelBody->setCascadeOpacityEnabled(true);
    addChild(panelBody);
    body = panelBody.get();

    // Laying out comes first and hideAll last, because showCenterInfo leaves its labels visible
    // while the centre is being built.
    applyType(true);
    hideAll();
}

// Builds the parts of the current type. Only the second gift and second video types heed
// withCentre; the others build their centre whatever it says. An unknown type builds nothing.
void ResultMainLayer::applyType(bool withCentre)
{
    switch (resultType) {
    case kResultGift1: setAsResultTypeGift1(withCentre); break;
    case kResultGift2: setAsResultTypeGift2(withCentre); break;
    case kResultDraw1: setAsResultTypeDraw1(withCentre); break;
    case kResultDraw2: setAsResultTypeDraw2(withCentre); break;
    case kResultVideo1: setAsResultTypeVideo1(withCentre); break;
    case kResultVideo2: setAsResultTypeVideo2(withCentre); break;
    case kResultRate: setAsResultTypeRate(withCentre); break;
    case kResultFacebook: setAsResultTypeFacebook(withCentre); break;
    case kResultShare: setAsResultTypeShare(withCentre); break;
    case kResultArtwork: setAsResultTypeArtwork(withCentre); break;
    default: break;
    }
}

void ResultMainLayer::setLayerVisible(bool visible)
{
    setVisible(visible);
    enableTouch(visible);
}

void ResultMainLayer::enableTouch(bool enable)
{
    // Switched off by the listener's own flag, not by pausing it: the node's own pause and resume
    // (and leaving and rejoining the tree) would switch a paused listener on again.
    if (!enable) {
        if (touchListener) touchListener->setEnabled(false);
        return;
    }
    // One listener for the panel's life, however often it is shown again.
    if (!touchListener) {
        touchListener = engine::EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(true);
        // The returned value tells the dispatcher whether the panel claims the touch. A claimed
        // touch is swallowed and goes no further; one that is refused passes on to the listeners
        // behind.
        touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            return touchBegan(touch->getLocation());
        };
        touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            touchMoved(touch->getLocation());
        };
        touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            touchEnded(touch->getLocation());
        };
        touchListener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
            // A touch taken away chooses nothing.
            touchEnded({-1e9f, -1e9f});
        };
    }
    touchListener->setEnabled(true);
    // Registered only when it is not already, so showing the panel repeatedly does not add the
    // listener twice.
    if (!touchListener->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            touchListener, this);
    }
}

// Type operations -------------------------------------------------------------------------------------

void ResultMainLayer::setAsResultTypeGift1(bool)
{
    centerState = kStateButton;
    setCenterUI(kOfferGift);
}

void ResultMainLayer::setAsResultTypeGift2(bool withCentre)
{
    // Skipped when a first gift panel has just turned into this one: the gift's icon already
    // stands in the centre, and only the sides are new.
    if (withCentre) setCenterUI(kOfferGift);
    setLeftUI(kOfferDraw);
    setRightUI(kOfferVideo);
}

void ResultMainLayer::setAsResultTypeDraw1(bool)
{
    setCenterUI(kOfferDraw);
}

void ResultMainLayer::setAsResultTypeDraw2(bool)
{
    setCenterUI(kOfferDraw);
    setLeftUI(kOfferGift);
    setRightUI(kOfferVideo);
}

void ResultMainLayer::setAsResultTypeVideo1(bool)
{
    setCenterUI(kOfferVideo);
}

void ResultMainLayer::setAsResultTypeVideo2(bool withCentre)
{
    if (withCentre) setCenterUI(kOfferVideo);
    setLeftUI(kOfferDraw);
    setRightUI(kOfferGift);
}

void ResultMainLayer::setAsResultTypeRate(bool)
{
    setCenterUI(kOfferRate);
}
void ResultMainLayer::setAsResultTypeFacebook(bool)
{
    setCenterUI(kOfferSocial);
}
void ResultMainLayer::setAsResultTypeShare(bool)
{
    setCenterUI(kOfferShareVideo);
}
void ResultMainLayer::setAsResultTypeArtwork(bool)
{
    setCenterUI(kOfferArtwork);
}

// The centre ------------------------------------------------------------------------------------------

void ResultMainLayer::addCenterIcon(int kind)
{
    const OfferLook* look = lookOf(kind);
    if (!body || !look) return;
    auto icon = iconSprite(look->icon);
    if (!icon) return;
    const float x0 = visibleOrigin.x + halfSize.width;
    icon->setAnchorPoint({0.5f, 0});
    // The position is worked out in panel coordinates, then the visible origin is taken off
    // because the body starts there.
    icon->setPosition(engine::Vec2(x0, baseY - kCenterIconDrop * s) - visibleOrigin);
    body->addChild(icon);
    centerIcon = icon.get();
    // Must follow the assignment of centerIcon, which addSocialExtras reads without a test.
    if (kind == kOfferSocial) addSocialExtras();
}

void ResultMainLayer::addSocialExtras()
{
    // Liking the page is what earns hidden skin 53: the bubble shows it, not yet earned.
    const engine::Size iconSize = centerIcon->getContentSize();
    // The icon is held at the middle of its bottom edge, so half its width leads to its right
    // edge. For an icon 200 by 200 the bubble's centre is 100 to the right and 160 up.
    const engine::Vec2 at =
        centerIcon->getPosition() + engine::Vec2(kBubbleX * iconSize.width, kBubbleY * iconSize.height);
    if (auto bubble = iconSprite("speechbubble_reward.png")) {
        bubble->setPosition(at);
        body->addChild(bubble, 1);
    }
    // The skin as the collection shows one not yet earned: black, at rest size.
    if (auto figure = IdleZovuvuLayer::getIdleZovuvuSkin(kHiddenSocialSkin + 1)) {
        figure->setHidden();
        figure->setSelected(false);
        figure->setPosition(at);
        body->addChild(figure, 2);
    }
}

// Fills the centre for one kind of offer. Gift and draw get a button only when they can be taken
// now, and otherwise a text with the time or coins still missing; other kinds get the button at
// once. centerState is set to match.
void ResultMainLayer::setCenterUI(int kind)
{
    addCenterIcon(kind);
    int hours = 0;
    int minutes = 0;
    switch (kind) {
    case kOfferGift:
        if (!isGiftReady(hours, minutes)) {
            showRestTimeInfo(hours, minutes);
            centerState = kStateInfo;
        } else {
            setMainButton(kind);
            centerState = kStateButton;
        }
        break;
    case kOfferDraw:
        // Having exactly the price is enough, so the missing number passed to the text is at least
        // 1.
        if (coins() >= kDrawPrice) {
            setMainButton(kind);
            centerState = kStateButton;
        } else {
            showRestCoinInfo(kDrawPrice - coins());
            centerState = kStateInfo;
        }
        break;
    default:
        setMainButton(kind);
        centerState = kStateButton;
        break;
    }
    // The notice is made once, in a layer of its own beside the body and scaled the same way.
    // Later calls leave it as it is.
    if (kind == kOfferSocial && !socialNotice) {
        auto layer = engine::Node::create();
        layer->setAnchorPoint({0.5f, 0.5f});
        layer->setContentSize(visibleSize);
        layer->setPosition(visibleOrigin + engine::Vec2(halfSize.width, halfSize.height));
        layer->setScale(s);
        addChild(layer);
        socialNotice = layer.get();
        const int language = UserInfo::getInstance()->language;
        if (auto notice = engine::Label::createWithTTF(
                text("ResultLikeNotice"), fontPathForLanguage(language), noticeFontSize(language),
                noticeWidth(), engine::TextHAlignment::Center)) {
            notice->setTextColor(kInfoBlue);
            const float rowY = buttonRowY;
            // Without a button, the place it would have taken stands in, so the notice still has
            // an upper mark to be measured from.
            const float buttonY = mainButton ? mainButton->getPositionY() : baseY - kMainButtonDrop * s;
            // With the row at 200 and the button at 400, the notice's middle falls at 200 + 90 -
            // 18 = 272.
            float y = rowY + kNoticeBetween * (buttonY - rowY) - kNoticeDrop;
            if (s > 1) {
                // The layer grows about the visible middle: the notice is placed so that it lands
                // at `y` as drawn, where the layout scale would have moved it down into the row of
                // buttons; a notice of more lines rises off the row, and shrinks if it must.
                const float floor = rowY + kNoticeRowClearance;
                // Continuing with s 1.2 and a button 100 high, the floor is 248 and the ceiling
                // 340. A notice 100 high is drawn 120 high, more than the 92 between them, so it
                // is scaled by 92 / 120 and its middle rises from 272 to 294, filling the gap
                // exactly.
                const float ceiling = mainButton ? buttonY - mainButton->getContentSize().height * 0.5f * s : buttonY;
                float height = notice->getContentSize().height * s;
                if (height > ceiling - floor && ceiling > floor) {
                    notice->setScale((ceiling - floor) / height);
                    height = ceiling - floor;
                }
                y = std::max(y, floor + height / 2);
                // Undoes the layer's scaling about the visible middle. With the middle at 600, y
                // 294 and s 1.2, the notice is placed at 345, and the layer draws it at 600 - 255
                // * 1.2 = 294.
                notice->setPosition(halfSize.width, halfSize.height + (y - visibleOrigin.y - halfSize.height) / s);
            } else {
                notice->setPosition(halfSize.width, y - visibleOrigin.y);
            }
            layer->addChild(notice);
        }
    }
}

// Makes the centre's button for a kind of offer. The button's tag holds the kind, so asking again
// for the same one keeps the existing button, and another kind replaces the button together with
// its menu.
void ResultMainLayer::setMainButton(int kind)
{
    const OfferLook* look = lookOf(kind);
    if (!look) return;
    if (mainButton && mainButton->getTag() == kind) return;
    if (mainMenu) {
        // Removing the menu takes the button with it, so both pointers are cleared before anything
        // below can return early. After a failed build mainButton is null, which its users test.
        mainMenu->removeFromParent();
        mainMenu = nullptr;
        mainButton = nullptr;
    }
    auto button = MenuItemImageButton::create();
    auto normal = engine::MenuItemImage::spriteFor("button_center_white.png");
    if (!button || !normal) return;
    button->setNormalImage(normal);
    if (auto pressed = engine::MenuItemImage::spriteFor("button_center_white_click.png"))
        button->setSelectedImage(pressed);
    button->setTag(kind);
    button->setCallback([this](engine::Node* sender) { btnCallback(sender); });
    button->setScale(s);
    button->setPosition(visibleOrigin.x + halfSize.width, baseY - kMainButtonDrop * s);
    // The button's own size before scaling, which is what its children are placed in: the label at
    // the middle, the tooltip at the upper right corner.
    const engine::Size size = button->getContentSize();
    const int language = UserInfo::getInstance()->language;
    if (auto label = engine::Label::createWithTTF(text(look->buttonKey), fontPathForLanguage(language),
                                                  mainButtonFontSize(language))) {
        label->setTextColor(kOfferOrange);
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label, 1);
        button->setDecorations(label.get());
    }
    auto menu = engine::Menu::create({button});
    // With the menu at the origin, the button's position can be given in panel coordinates.
    menu->setPosition(0, 0);
    addChild(menu, kMainButtonZ);
    mainMenu = menu.get();
    mainButton = button.get();
    if (kind == kOfferVideo) addBonusTooltipToMainButton(size, kVideoRewardCoins);
}

void ResultMainLayer::addBonusTooltipToMainButton(engine::Size buttonSize, int amount)
{
    if (!mainButton) return;
    auto tooltip = BonusTooltipLayer::create();
    tooltip->initWithAmount(amount);
    tooltip->setPosition(buttonSize.width, buttonSize.height);
    // As a child of the button, the tooltip moves, scales and disappears with it.
    mainButton->addChild(tooltip, kTooltipZ, kTooltipTag);
}

// Adds a label directly to the panel, which owns it; the returned pointer only refers to it. Null
// when the label could not be made, so callers test before use.
engine::Label* ResultMainLayer::makeLabel(const std::string& value, float size, engine::Vec2 anchor)
{
    auto label = engine::Label::createWithTTF(value, currentFontPath(), size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setScale(s);
    addChild(label, kSideZ);
    return label.get();
}

// Writes the centre's two lines, making the labels on first use and reusing them afterwards. The
// font sizes count only when a label is made; later calls change its text, scale, colour and
// place.
void ResultMainLayer::showCenterInfo(const std::string& title, float titleSize, const std::string& detail,
                                     float detailSize, float titleY, float detailY)
{
    const float x0 = visibleOrigin.x + halfSize.width;
    if (!centerTitle) centerTitle = makeLabel(title, titleSize, {0.5f, 0});
    if (!centerDetail) centerDetail = makeLabel(detail, detailSize, {0.5f, 1});
    auto fit = [this](engine::Label* label) { label->setScale(centreTextScale(label)); };
    if (centerTitle) {
        centerTitle->setString(title);
        // Fitted after the text is set, since the scale depends on the new text's width.
        fit(centerTitle);
        centerTitle->setTextColor(kInfoBlack);
        centerTitle->setPosition(x0, titleY);
        centerTitle->setVisible(true);
    }
    if (centerDetail) {
        centerDetail->setString(detail);
        fit(centerDetail);
        centerDetail->setTextColor(kInfoWhite);
        outlineForContrast(centerDetail, {kInfoWhite.r, kInfoWhite.g, kInfoWhite.b});
        centerDetail->setPosition(x0, detailY);
        centerDetail->setVisible(true);
    }
}

void ResultMainLayer::hideCenterInfo()
{
    setShown(centerTitle, false);
    setShown(centerDetail, false);
}

void ResultMainLayer::showRestTimeInfo(int hours, int minutes)
{
    showCenterInfo(text("ResultNextGift"), 45,
                   LocalizationManager::getInstance()->getLocalizationStringWithReplaceTwo(
                       "ResultGiftTime", std::to_string(hours), std::to_string(minutes)),
                   60, baseY - kInfoTitleDrop * s, baseY - kInfoDetailDrop * s);
}

void ResultMainLayer::showRestCoinInfo(int missing)
{
    showCenterInfo(
        text("ResultDraw"), 51,
        LocalizationManager::getInstance()->getLocalizationStringWithReplace("ResultDrawCoin", missing), 45,
        baseY - kInfoTitleDrop * s, baseY - kInfoDetailDrop * s);
}

// Both lines get the same height: the title stands on it and the detail hangs from it, without the
// gap the other two texts leave.
void ResultMainLayer::showEarnedCoinInfo()
{
    const float y = baseY - kEarnedInfoDrop * s;
    showCenterInfo(text("ResultVideo2"), 45,
                   LocalizationManager::getInstance()->getLocalizationStringWithReplace("ResultVideoReward",
                                                                                        kVideoRewardCoins),
                   60, y, y);
}

// The sides --------------------------------------------------------------------------------------------

void ResultMainLayer::setLeftUI(int kind)
{
    // The left side takes only a gift or a draw, because refreshVideoSide and its tooltip work on
    // the right icon alone.
    if (kind != kOfferGift && kind != kOfferDraw) return;
    if (leftIcon) return; // a panel's sides are laid out once
    const OfferLook* look = lookOf(kind);
    auto icon = graySpriteFor(look->icon);
    if (!icon) return;
    icon->setAnchorPoint({0.5f, 0});
    icon->setScale(sideScale);
    icon->setColorRate(kSideGreyRate);
    // The tag keeps the offer's kind, from which sideLabelFor and resetSideLabel later find the
    // text.
    icon->setTag(kind);
    icon->setPosition(engine::Vec2(kLeftIconX * visibleSize.width, labelRowY + kSideIconRaise) +
                      visibleOrigin);
    icon->setVisible(false);
    addChild(icon, kSideZ);
    leftIcon = icon.get();
    // The label must exist before the refresh below, which may replace its text with the time or
    // coins still missing.
    setLeftButtonLabel();
    if (kind == kOfferDraw) {
        refreshDrawSide(true);
    } else {
        refreshGiftSide(true);
    }
}

// The right side's counterpart of setLeftUI, which also accepts a video. It too lays out its icon
// once, so a later call with another kind changes nothing.
void ResultMainLayer::setRightUI(int kind)
{
    if (kind != kOfferGift && kind != kOfferDraw && kind != kOfferVideo) return;
    if (rightIcon) return;
    const OfferLook* look = lookOf(kind);
    auto icon = graySpriteFor(look->icon);
    if (!icon) return;
    icon->setAnchorPoint({0.5f, 0});
    icon->setScale(sideScale);
    icon->setColorRate(kSideGreyRate);
    icon->setTag(kind);
    icon->setPosition(engine::Vec2(kRightIconX * visibleSize.width, labelRowY + kSideIconRaise) +
                      visibleOrigin);
    icon->setVisible(false);
    addChild(icon, kSideZ);
    rightIcon = icon.get();
    setRightButtonLabel();
    if (kind == kOfferDraw) {
        refreshDrawSide(false);
    } else if (kind == kOfferGift) {
        refreshGiftSide(false);
    } else {
        refreshVideoSide();
    }
}

namespace {

// Makes a side's title, hidden at first, hanging from the label row while the icon stands a little
// above it. Null for a kind without a side text.
engine::Label* sideLabelFor(engine::Node* panel, GraySprite* icon, float rowY, float originY)
{
    const OfferLook* look = lookOf(icon->getTag());
    if (!look || !look->sideKey) return nullptr;
    auto label = engine::Label::createWithTTF(text(look->sideKey), currentFontPath(), kSideLabelSize, 0,
                                              engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 1});
    label->setTextColor(kOfferOrange);
    label->setPosition(icon->getPositionX(), rowY + originY);
    label->setVisible(false);
    panel->addChild(label, kSideZ);
    return label.get();
}

} // namespace

void ResultMainLayer::setLeftButtonLabel()
{
    if (leftLabel || !leftIcon) return;
    leftLabel = sideLabelFor(this, leftIcon, labelRowY, visibleOrigin.y);
    if (leftLabel) leftLabel->setScale(sideTextScale(leftLabel));
}

void ResultMainLayer::setRightButtonLabel()
{
    if (rightLabel || !rightIcon) return;
    rightLabel = sideLabelFor(this, rightIcon, labelRowY, visibleOrigin.y);
    if (rightLabel) rightLabel->setScale(sideTextScale(rightLabel));
}

float ResultMainLayer::centreTextScale(const engine::Label* label) const
{
    // One line within the visible width: drawn at the layout scale, a longer text would run off a
    // tall phone's sides, so it is drawn smaller.
    const float width = label ? label->getContentSize().width : 0;
    const float room = visibleSize.width - 2 * kCenterTextMargin;
    // At a visible width of 640 there is room for 608: a text 700 wide at s 1 is scaled to about
    // 0.87, while one 400 wide at s 1.2 is drawn 480 wide and keeps s. An empty or null label has
    // width 0 and so cannot cause a division by zero.
    return width * s > room ? room / width : s;
}

float ResultMainLayer::noticeWidth() const
{
    // The visible width as drawn: the layout scale grows the notice on tall screens.
    return s > 1 ? (visibleSize.width - 2 * kCenterTextMargin) / s : visibleSize.width;
}

float ResultMainLayer::sideTextScale(const engine::Label* label) const
{
    // One line within the side's column: a longer text is drawn smaller, never wrapped onto the
    // lines below it, where the side's information and the result buttons are. The column bounds
    // the text as drawn, at the layout scale, which exceeds 1 on tall screens.
    const float width = label ? label->getContentSize().width : 0;
    const float room = kSideTextWidth * visibleSize.width;
    // At a visible width of 640 the column is 256: a text 300 wide at s 1 is scaled to about 0.85,
    // and one 200 wide stays at s.
    return width * s > room ? room / width : s;
}

// Undoes showSideInfo: hides the detail and gives the title back its offer text, its orange and a
// scale fitted to that text.
void ResultMainLayer::resetSideLabel(bool left)
{
    GraySprite* icon = left ? leftIcon : rightIcon;
    engine::Label* label = left ? leftLabel : rightLabel;
    setShown(left ? leftDetail : rightDetail, false);
    if (!icon || !label) return;
    if (const OfferLook* look = lookOf(icon->getTag()); look && look->sideKey)
        label->setString(text(look->sideKey));
    label->setTextColor(kOfferOrange);
    label->setScale(sideTextScale(label));
}

// Turns a side's title into information and sets a detail line below it. It does not make the
// detail visible: a new one starts hidden, and an existing one keeps its state.
void ResultMainLayer::showSideInfo(bool left, const std::string& title, const std::string& detail,
                                   float detailSize, float raise)
{
    GraySprite* icon = left ? leftIcon : rightIcon;
    engine::Label* label = left ? leftLabel : rightLabel;
    // A reference to the member, so that a detail made below is kept for later calls.
    engine::Label*& detailLabel = left ? leftDetail : rightDetail;
    if (!icon) return;
    float hang = labelRowY + visibleOrigin.y;
    if (label) {
        label->setString(title);
        label->setTextColor(kInfoBlue);
        label->setScale(sideTextScale(label));
        // Below the title as drawn: grown with the layout scale, it reached over the detail.
        hang -= label->getContentSize().height * std::max(label->getScale(), 1.f);
    }
    if (!detailLabel) {
        auto created = engine::Label::createWithTTF(detail, currentFontPath(), detailSize);
        if (!created) return;
        created->setAnchorPoint({0.5f, 1});
        created->setTextColor(kInfoWhite);
        created->setVisible(false);
        addChild(created, kSideZ);
        detailLabel = created.get();
    }
    detailLabel->setString(detail);
    detailLabel->setScale(sideTextScale(detailLabel));
    detailLabel->setPosition(icon->getPositionX(), hang + raise);
}

void ResultMainLayer::showRestTimeInfoToLeft(int hours, int minutes)
{
    showSideInfo(true, text("ResultNextGift"),
                 LocalizationManager::getInstance()->getLocalizationStringWithReplaceTwo(
                     "ResultGiftTime", std::to_string(hours), std::to_string(minutes)),
                 kSideDetailSize, 0);
}

void ResultMainLayer::showRestTimeInfoToRight(int hours, int minutes)
{
    showSideInfo(false, text("ResultNextGift"),
                 LocalizationManager::getInstance()->getLocalizationStringWithReplaceTwo(
                     "ResultGiftTime", std::to_string(hours), std::to_string(minutes)),
                 kSideDetailSize, 0);
}

// Called when the coins fall short of the price, so the number shown is above zero.
void ResultMainLayer::showRestCoinInfoToLeft()
{
    showSideInfo(true, text("ResultDraw"),
                 LocalizationManager::getInstance()->getLocalizationStringWithReplace("ResultDrawCoin",
                                                                                      kDrawPrice - coins()),
                 kSideDetailSize, 0);
}

void ResultMainLayer::showRestCoinInfoToRight()
{
    showSideInfo(false, text("ResultDraw"),
                 LocalizationManager::getInstance()->getLocalizationStringWithReplace("ResultDrawCoin",
                                                                                      kDrawPrice - coins()),
                 kSideDetailSize, 0);
}

void ResultMainLayer::showEarnedCoinInfoToRight()
{
    showSideInfo(false, text("ResultVideo2"),
                 LocalizationManager::getInstance()->getLocalizationStringWithReplace("ResultVideoReward",
                                                                                      kVideoRewardCoins),
                 kSideEarnedDetailSize, kSideEarnedDetailRaise);
}

void ResultMainLayer::addBonusTooltipToRightBottom(engine::Size iconSize, int amount)
{
    // The tag finds a tooltip already on the icon, so repeated refreshes do not stack several.
    if (!rightIcon || rightIcon->getChildByTag(kTooltipTag)) return;
    auto tooltip = BonusTooltipLayer::create();
    tooltip->initWithAmount(amount);
    tooltip->setAnchorPoint({0, 0});
    // Measured in the icon's unscaled size: on an icon 100 by 100 the tooltip sits at 80, 75, near
    // the upper right corner.
    tooltip->setPosition(kSideTooltipX * iconSize.width, kSideTooltipY * iconSize.height);
    // Keeps its own size on the half-size icon.
    tooltip->setScale(1 / sideScale);
    rightIcon->addChild(tooltip, kTooltipZ, kTooltipTag);
}

void ResultMainLayer::setSideColored(GraySprite* icon, bool colored)
{
    if (!icon) return;
    if (colored) {
        icon->setColored();
    } else {
        icon->setGrayed(); // drops a tooltip with the colour
    }
}

// Brings a draw offer up to date on either side: coloured with its offer text when the coins
// suffice, grey with the missing coins otherwise. The state refers to the side's member, so
// colour, text and state change together.
void ResultMainLayer::refreshDrawSide(bool left)
{
    int& state = left ? leftState : rightState;
    GraySprite* icon = left ? leftIcon : rightIcon;
    if (coins() >= kDrawPrice) {
        setSideColored(icon, true);
        resetSideLabel(left);
        state = kStateLabel;
    } else {
        setSideColored(icon, false);
        if (left) {
            showRestCoinInfoToLeft();
        } else {
            showRestCoinInfoToRight();
        }
        state = kStateInfo;
    }
}

void ResultMainLayer::refreshGiftSide(bool left)
{
    int& state = left ? leftState : rightState;
    GraySprite* icon = left ? leftIcon : rightIcon;
    int hours = 0;
    int minutes = 0;
    // Unlike the draw, which depends on coins, the gift goes by time; the hours and minutes filled
    // in here are the ones the text shows.
    if (!isGiftReady(hours, minutes)) {
        setSideColored(icon, false);
        if (left) {
            showRestTimeInfoToLeft(hours, minutes);
        } else {
            showRestTimeInfoToRight(hours, minutes);
        }
        state = kStateInfo;
    } else {
        setSideColored(icon, true);
        resetSideLabel(left);
        state = kStateLabel;
    }
}

void ResultMainLayer::refreshVideoSide()
{
    if (!rightIcon) return;
    // A video watched from this side keeps saying what it earned until the scene ends.
    if (lastSide == kSideRight && videoChosenFromSide) sideVideoRewarded = true;
    if (sideVideoRewarded) {
        setSideColored(rightIcon, false);
        showEarnedCoinInfoToRight();
        rightState = kStateInfo;
        return;
    }
    resetSideLabel(false);
    rightState = kStateLabel;
    // With no video to offer, or one already chosen from this side, the icon goes grey but keeps
    // its offer text and label state.
    if (!videoChosenFromSide && isVideoAvailable()) {
        setSideColored(rightIcon, true);
        // Greying drops the tooltip, so it is offered again whenever the icon is coloured.
        addBonusTooltipToRightBottom(rightIcon->getContentSize(), kVideoRewardCoins);
    } else {
        setSideColored(rightIcon, false);
    }
}

// Follow-ups -------------------------------------------------------------------------------------------

void ResultMainLayer::updateMainLayer(bool)
{
    // A first gift or first video panel changes its type here and then calls this method again, so
    // that the new type's own refresh runs. The second call ends there, as none of the types
    // changed to is changed further.
    switch (resultType) {
    case kResultGift1:
        // On the first play the gift leads to the draw alone; on later ones the gift stays in the
        // centre and gains its sides.
        if (UserInfo::getInstance()->playCount == 1) {
            turnIntoDraw1();
        } else {
            turnIntoSidePanelType(kResultGift2);
            setAsResultTypeGift2(false);
        }
        if (worldResetCallback) worldResetCallback();
        updateMainLayer(true);
        break;
    case kResultGift2: refreshGift2(); break;
    case kResultDraw1: refreshDraw1(); break;
    case kResultDraw2: refreshDraw2(); break;
    case kResultVideo1:
        turnIntoSidePanelType(kResultVideo2);
        if (worldResetCallback) worldResetCallback();
        // Without the centre, since the video's icon is already there. The sides are laid out
        // after the type change but before the refresh, which writes into them.
        setAsResultTypeVideo2(false);
        updateMainLayer(true);
        break;
    case kResultVideo2: refreshVideo2(); break;
    case kResultArtwork:
        centerState = kStateButton;
        restartIntroAction();
        break;
    default: break;
    }
}

void ResultMainLayer::turnIntoDraw1()
{
    // The very first gift leads straight to the draw it pays for.
    if (body) body->removeAllChildren();
    // The icon went with the body's children. The information labels belong to the panel instead,
    // so they survive and are only hidden below.
    centerIcon = nullptr;
    if (mainMenu) {
        mainMenu->removeFromParent();
        mainMenu = nullptr;
        mainButton = nullptr;
    }
    hideCenterInfo();
    resultType = kResultDraw1;
    UserInfo::getInstance()->lastResultType = kResultDraw1;
    sidePanel = false;
    ResultTrace::offer(resultType, sidePanel, true);
    // Comes last: with the old menu and icon gone, the centre is built afresh for the draw, as a
    // button or as the missing coins.
    setCenterUI(kOfferDraw);
}

void ResultMainLayer::turnIntoSidePanelType(int type)
{
    resultType = type;
    UserInfo::getInstance()->lastResultType = type;
    sidePanel = true;
    // Raises what is placed from now on by 20; parts already placed do not follow, so the icon is
    // moved on its own. The raise adds up, so this must run only once for a panel, which the
    // changed type sees to.
    baseY += kSidePanelRaise;
    if (centerIcon) centerIcon->setPositionY(centerIcon->getPositionY() + kFollowUpIconRaise);
    ResultTrace::offer(resultType, sidePanel, true);
}

void ResultMainLayer::refreshGift2()
{
    int hours = 0;
    int minutes = 0;
    if (!isGiftReady(hours, minutes)) {
        showRestTimeInfo(hours, minutes);
        centerState = kStateInfo;
    } else {
        // Keeps a gift button that is already there and makes one only where the centre had none
        // or another kind.
        setMainButton(kOfferGift);
        hideCenterInfo();
        centerState = kStateButton;
    }
    refreshDrawSide(true);
    refreshVideoSide();
    // Restarted last, when the texts and states of all three places are settled.
    restartIntroAction();
}

void ResultMainLayer::refreshDraw1()
{
    // Zero or less means the draw can be paid for; exactly the price gives 0 and so the button.
    const int missing = kDrawPrice - coins();
    if (missing > 0) {
        showRestCoinInfo(missing);
        centerState = kStateInfo;
    } else {
        setMainButton(kOfferDraw);
        hideCenterInfo();
        centerState = kStateButton;
    }
    restartIntroAction();
}

void ResultMainLayer::refreshDraw2()
{
    if (coins() >= kDrawPrice) {
        setMainButton(kOfferDraw);
        hideCenterInfo();
        centerState = kStateButton;
    } else {
        showRestCoinInfo(kDrawPrice - coins());
        centerState = kStateInfo;
    }
    // The sides match the layout of setAsResultTypeDraw2: the gift on the left, the video on the
    // right.
    refreshGiftSide(true);
    refreshVideoSide();
    restartIntroAction();
}

void ResultMainLayer::refreshVideo2()
{
    // The centre says what was earned only when its own button was chosen last; after a side was
    // chosen it stays as it was.
    if (lastSide == kSideMain) {
        showEarnedCoinInfo();
        centerState = kStateInfo;
    }
    refreshDrawSide(true);
    refreshGiftSide(false);
    restartIntroAction();
}

// Readings ---------------------------------------------------------------------------------------------

bool ResultMainLayer::isGiftReady(int& hours, int& minutes) const
{
    // Fills both values for the caller's text as well. Both must have run out: 0 hours and 1
    // minute is still a wait.
    UserInfo::getInstance()->getRestGiftTime(hours, minutes);
    return hours <= 0 && minutes <= 0;
}

bool ResultMainLayer::isVideoAvailable()
{
    // One source with a video is enough; the second is asked only when the first has none.
    return AdColonyX::getInstance()->isVideoAvailable() || TapjoyX::getInstance()->isVideoReady();
}

// Read from the player's record on each call, so a refresh sees coins gained or spent since the
// panel was built.
int ResultMainLayer::coins()
{
    return UserInfo::getInstance()->coins;
}

} // namespace gillwick
