/*
 * Shows the achievements as pages of slots lying side by side on one moving layer, which is
 * dragged sideways and settles on a page. init only measures; initLayersWithPosY then builds the
 * fixed dots and counter and the moving grid, and enableLayerTouch must follow before touches
 * arrive. updatePages draws the slots from the user record and tags each box with a base for its
 * state plus the achievement's number. A touch ends either as a drag, which goes through
 * targetPage and settleOn to finishPageMoving, or as a tap, which reads those tags to open a
 * poster or a tooltip.
 */
#include "game/ui/meta/PageViewlayer.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/NativeUtils.h"
#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"
#include "game/services/ReadableText.h"
#include "game/services/VisibleFit.h"
#include "game/ui/meta/MetaTrace.h"
#include "game/ui/meta/PosterLayer.h"
#include "game/ui/meta/TooltipLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace gillwick {

namespace {

// Achievements are counted in two ways here: indexes start at 0 and serve the arrays and slot
// positions, numbers start at 1 and serve the tags, the poster names and titlePoster.
constexpr const char* kBoxArt = "GW_gillposter_box.png";
constexpr const char* kDotArt = "GW_gillposter_comma.png";
constexpr const char* kBadgeArt = "GW_gillposter_new.png";
constexpr const char* kCounterFont = "fonts/kimberley bl.ttf";
constexpr float kDotSpacing = 1.5f; // of a dot's width
constexpr float kDotHeight = 0.14f; // of the visible height
constexpr float kDotScale = 0.85f;
constexpr std::uint8_t kDotOpacity = 125;
constexpr engine::Color3B kDotColor{255, 255, 255};
constexpr engine::Color3B kCurrentDotColor{255, 0, 0};
constexpr float kCounterFontSize = 45;
constexpr engine::Color4B kCounterColor{255, 7, 7, 255};
constexpr engine::Vec2 kCounterInset{20, 15};
constexpr float kButtonInset = 20;
constexpr int kButtonDepth = 10;
constexpr int kMovingDepth = 10;
constexpr float kTouchLineAboveTopRow = 2.25f; // boxes above the page's middle
constexpr float kMarkerScale = 1.09f;
constexpr engine::Color3B kMarkerColor{255, 242, 204};
constexpr engine::Color3B kUnlockedBoxColor{255, 217, 103};
constexpr engine::Color3B kLockedBoxColor{134, 124, 103};
constexpr engine::Color3B kLockedInnerColor{77, 65, 52};
constexpr float kInnerScale = 0.86f;
constexpr float kBadgeSmall = 0.8f;
constexpr float kBadgePulseSeconds = 0.2f;
constexpr float kTooltipMargin = 4; // between a tooltip and the screen's side
constexpr float kTooltipHalfHeight = 30; // a one-line bubble's, above its centre
constexpr float kGridMargin = 8;         // beside the grid's side columns
constexpr float kDotClearance = 30;      // between the page dots and the bottom row
constexpr float kTooltipAbove = 0.85f; // of the slot height, the tail's point above the centre
// Compared with the length of a single move event, not with the whole distance from the start.
constexpr float kStepThreshold = 1.0f;
// Depths of a slot's parts on the moving layer.
constexpr int kMarkerDepth = 0;
constexpr int kBoxDepth = 1;
constexpr int kInnerDepth = 2;
constexpr int kDecoDepth = 3;
// Shares a depth with the decoration without conflict, as a slot has a clip when unlocked and a
// decoration when locked.
constexpr int kClipDepth = 3;
constexpr int kBadgeDepth = 5;

bool thumbnailIsFile(int n)
{
    // Takes the number, not the index. These pictures are loaded as files of their own; the rest
    // are looked up as sprite frames.
    return (n >= 10 && n <= 12) || n >= 29;
}

float thumbnailScale(int n)
{
    // The scale goes by number as well: 17 gives 0.7, 21 gives 0.5 and 22 the common 0.53.
    if (n >= 16 && n <= 18) return 0.7f;
    if (n == 21) return 0.5f;
    return 0.53f;
}

engine::RefPtr<engine::Sprite> boxSprite()
{
    return engine::Sprite::createWithSpriteFrameName(kBoxArt);
}

} // namespace

engine::Vec2 PageViewlayer::slotOffset(int position, engine::Size box)
{
    // The offset is taken from the middle slot of the top row, hence column - 1. With three
    // columns, position 5 is row 1, column 2: one pitch to the right and one pitch down.
    const int row = position / kColumns;
    const int column = position % kColumns;
    return {static_cast<float>(column - 1) * kSlotPitch * box.width,
            -static_cast<float>(row) * kSlotPitch * box.height};
}

std::string PageViewlayer::counterText(int unlocked, int slots)
{
    char text[16];
    // Clamping keeps both numbers at two digits, so the text fits the buffer: 7 of 36 gives
    // "07/36", 120 is shown as 99 and a negative count as 00.
    std::snprintf(text, sizeof text, "%02d/%02d", std::clamp(unlocked, 0, 99), std::clamp(slots, 0, 99));
    return text;
}

int PageViewlayer::targetPage(int currentPage, int pageCount, float dragX, bool forward, float visibleWidth)
{
    // A drag shorter than this share of the width returns to the same page. For a longer one the
    // direction comes from forward, not from the sign of dragX, so the last movement of the finger
    // can decide it.
    if (std::fabs(dragX) < visibleWidth * kSwipeToTurn) return currentPage;
    // The ends hold: with four pages, a forward drag on page 3 gives min(4, 3) = 3.
    if (forward) return std::min(currentPage + 1, pageCount - 1);
    return std::max(currentPage - 1, 0);
}

int PageViewlayer::pageAt(float offsetX, float pageWidth)
{
    // Written as a negated test so that NaN is turned away along with zero and negative widths.
    if (!(pageWidth > 0)) return 0;
    // Pages move to the left, so the offset is negative and its size counts. The added 1 absorbs
    // rounding: at width 640 an offset of -1279.5 gives page 2, where plain truncation would give
    // 1.
    return static_cast<int>((std::fabs(offsetX) + 1) / pageWidth);
}

bool PageViewlayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    currentPage_ = 0;
    pageCount_ = kPageCount;
    columns_ = kColumns;
    rows_ = kRows;
    slotsPerPage_ = kSlotsPerPage;
    pageWidth_ = visibleSize_.width;
    // If the frame is not in the cache, boxSize_ keeps its former value and init still succeeds.
    if (const engine::SpriteFrame* box =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kBoxArt))
        boxSize_ = box->getOriginalSize();
    return true;
}

void PageViewlayer::initLayersWithPosY(float y)
{
    // The order matters: initMovingLayer fills in the counter label made here, and setCurrPage can
    // only colour dots that already exist.
    initMainLayer();
    initMovingLayer(y);
    setCurrPage(0);
}

void PageViewlayer::initMainLayer()
{
    auto main = engine::Layer::create();
    addChild(main, 0);
    mainLayer_ = main.get();

    for (int k = 0; k < pageCount_; ++k) {
        auto dot = engine::Sprite::createWithSpriteFrameName(kDotArt);
        if (!dot) continue;
        // The row is centred on the screen. Three dots 20 wide stand 30 apart, at the middle and
        // 30 to either side.
        const float w = dot->getContentSize().width;
        const float x =
            visibleSizeHalf_.width - (pageCount_ - 1) * 0.5f * kDotSpacing * w + k * kDotSpacing * w;
        // This layer is not shifted by the visible origin, unlike the moving layer, so each
        // position adds it.
        dot->setPosition(visibleOrigin_ + engine::Vec2(x, visibleSize_.height * kDotHeight));
        dot->setOpacity(kDotOpacity);
        dot->setScale(kDotScale);
        // The page number is the dot's tag, by which getPageDot finds it.
        mainLayer_->addChild(dot, 0, k);
    }

    if (auto counter = engine::Label::createWithTTF("0", kCounterFont, kCounterFontSize)) {
        // Anchored at its top right corner, so the text extends to the left and stays on the
        // screen.
        counter->setAnchorPoint({1, 1});
        counter->setPosition(visibleOrigin_ + engine::Vec2(visibleSize_.width, visibleSize_.height) -
                             kCounterInset);
        counter->setTextColor(kCounterColor);
        outlineForContrast(counter.get(), {kCounterColor.r, kCounterColor.g, kCounterColor.b});
        addChild(counter, 1);
        counterLabel_ = counter.get();
    }

    auto button = MenuItemImageButton::create();
    auto normal = engine::MenuItemImage::spriteFor("button_short_white.png");
    // Without the normal art neither the button nor its menu is made, and gameCenterButton_ is
    // left unset.
    if (button && normal) {
        button->setNormalImage(normal);
        if (auto pressed = engine::MenuItemImage::spriteFor("button_short_white_click.png"))
            button->setSelectedImage(pressed);
        const engine::Size size = button->getContentSize();
        if (auto icon = engine::Sprite::create("gp/icon_gamecenter_google.png")) {
            icon->setPosition(size.width / 2, size.height / 2);
            button->addChild(icon, 1);
            button->setDecorations(icon.get());
        }
        button->setCallback([this](engine::Node*) { showGameCenterAchievement(); });
        button->setPosition(visibleOrigin_ +
                            engine::Vec2(visibleSize_.width - size.width * 0.5f - kButtonInset,
                                         size.height * 0.5f + kButtonInset));
        auto menu = engine::Menu::create({button});
        menu->setPosition(0, 0);
        addChild(menu, kButtonDepth);
        gameCenterButton_ = button.get();
    }
}

void PageViewlayer::initMovingLayer(float y)
{
    auto moving = engine::Layer::create();
    moving->setPosition(visibleOrigin_);
    addChild(moving, kMovingDepth);
    movingLayer_ = moving.get();
    // Measured from the visible origin, as onTouchBegan subtracts the origin before comparing.
    touchCeiling_ = y;
    touchLine_ = y;
    // The grid, with a top row's tooltip over it, spans more than a tall phone's visible width and
    // more than a 4:3 tablet's height between the dots and the close button: it shrinks about the
    // visible middle until it fits. Pages still turn by the visible width.
    const float gridWidth = (2 * kSlotPitch + 1) * boxSize_.width + 2 * kGridMargin;
    // Reach of the grid above the middle: one pitch to the top row's centre, then the tooltip's
    // tail point and half its bubble.
    const float above = (kSlotPitch + kTooltipAbove) * boxSize_.height + kTooltipHalfHeight;
    // Reach below the middle: one pitch to the bottom row's centre and half a box.
    const float below = (kSlotPitch + 0.5f) * boxSize_.height;
    const float floor = visibleSize_.height * kDotHeight + kDotClearance;
    // The smallest of three limits wins: the width, the room above and the room below. With 300 of
    // room above and a reach of 400, the scale is at most 0.75.
    float fit = visibleWidthFit(gridWidth);
    if (above > 0 && y - visibleSizeHalf_.height < above)
        fit = std::min(fit, std::max(y - visibleSizeHalf_.height, 0.f) / above);
    // below is 0 when the box height is 0, and the test keeps it from becoming a divisor.
    if (below > 0 && visibleSizeHalf_.height - floor < below)
        fit = std::min(fit, std::max(visibleSizeHalf_.height - floor, 0.f) / below);
    // A fit of 0, when there is no room at all, becomes 1, because the scale is a divisor in the
    // slot positions.
    gridScale_ = fit > 0 ? fit : 1;
    // The scale comes first: restPosition and the slot positions set by updatePages both depend on
    // it.
    moving->setScale(gridScale_);
    moving->setPosition(restPosition(0));
    updatePages();
}

engine::Vec2 PageViewlayer::getAchievemenetIconPos(int index) const
{
    const int page = index / slotsPerPage_;
    // In the moving layer's space, which is scaled by the grid's fit.
    const float pageWidth = pageWidth_ / gridScale_;
    // The layer's scale shrinks distances, so a page is widened by the inverse. At width 640 and
    // scale 0.8 a page is 800 here; page 1 has its centre at 1200, which shows at 960, the middle
    // of the second screen width.
    const engine::Vec2 topLeft(pageWidth * 0.5f + static_cast<float>(page) * pageWidth,
                               visibleSizeHalf_.height + kSlotPitch * boxSize_.height);
    return topLeft + slotOffset(index % slotsPerPage_, boxSize_);
}

void PageViewlayer::updatePages()
{
    if (!movingLayer_) return;
    // Everything is rebuilt from the record, so this can be called again after it changes.
    movingLayer_->removeAllChildren();
    // The marker was a child and has just been removed; a stale pointer would make
    // setSelectionMarker move a dead sprite.
    selectionMarker_ = nullptr;
    pageWidth_ = visibleSize_.width;
    // Never above the ceiling the owner gives: on a short screen (4:3) the line would rise over
    // its close button, and the pages would take the touches meant for it.
    touchLine_ = std::min(visibleSizeHalf_.height + kTouchLineAboveTopRow * boxSize_.height * gridScale_,
                          touchCeiling_);

    UserInfo* record = UserInfo::getInstance();
    // Counted anew together with the boxes actually made, and both go to the counter label at the
    // end.
    unlockedCount_ = 0;
    int built = 0;
    static constexpr const char* kDecorations[kRows] = {
        "GW_gillposter_box-deco1.png", "GW_gillposter_box-deco2.png", "GW_gillposter_box-deco3.png"};
    for (int i = 0; i < kAchievementCount; ++i) {
        const engine::Vec2 slot = getAchievemenetIconPos(i);
        // titlePoster holds a number, and 0 or less means that no title is chosen.
        if (record->titlePoster > 0 && record->titlePoster == i + 1) setSelectionMarker(slot);
        auto box = boxSprite();
        if (!box) continue;
        box->setPosition(slot);
        movingLayer_->addChild(box, kBoxDepth);
        ++built;
        if (record->isAchievementUnlocked(i)) {
            // Handed over without being added: unlockAchievement puts it on the layer only if the
            // picture needs it, otherwise it is released here.
            auto frame = boxSprite();
            unlockAchievement(box.get(), frame.get(), slot, i + 1);
            ++unlockedCount_;
            continue;
        }
        box->setColor(kLockedBoxColor);
        // Subtracting the base from the tag gives the number back. The inner square and the
        // decoration get no tag, so a tap does not count them as further hits.
        box->setTag(kLockedTag + 1 + i);
        if (auto inner = boxSprite()) {
            inner->setPosition(slot);
            inner->setScale(kInnerScale);
            inner->setColor(kLockedInnerColor);
            movingLayer_->addChild(inner, kInnerDepth);
        }
        // The decoration follows the row within the page. With nine slots a page in three columns,
        // index 13 is position 4, row 1, and takes the second picture.
        const int row = (i % slotsPerPage_) / columns_;
        if (auto deco = engine::Sprite::createWithSpriteFrameName(kDecorations[row])) {
            deco->setPosition(slot);
            movingLayer_->addChild(deco, kDecoDepth);
        }
    }
    if (counterLabel_) counterLabel_->setString(counterText(unlockedCount_, built));
}

void PageViewlayer::unlockAchievement(engine::Sprite* box, engine::Sprite* frame, engine::Vec2 position,
                                      int number)
{
    const int n = number;
    // Does nothing for a missing box or a number out of range; frame may be null, and the box size
    // then stands in for its size.
    if (!box || n < 1 || n > kAchievementCount || !movingLayer_) return;
    const auto index = static_cast<std::size_t>(n - 1);
    box->setColor(kUnlockedBoxColor);
    box->setTag(kUnlockedTag + n);
    const engine::Size frameSize = (frame ? frame->getContentSize() : boxSize_) * kInnerScale;

    const std::string name = PosterLayer::posterImageName(n);
    engine::RefPtr<engine::Sprite> thumbnail;
    if (thumbnailIsFile(n)) {
        thumbnail = engine::Sprite::create(name);
    } else {
        thumbnail = engine::Sprite::createWithSpriteFrameName(name);
        // Only pictures from sprite frames get a coloured square behind them; those loaded from
        // files are shown without one.
        if (frame) {
            frame->setPosition(position);
            frame->setScale(kInnerScale);
            frame->setColor(kAchievementColors[index]);
            movingLayer_->addChild(frame, kInnerDepth);
        }
    }
    if (thumbnail) {
        thumbnail->setScale(thumbnailScale(n));
        // The rectangle lies around the clip's own origin, so placing the clip on the slot centres
        // the window there. The offset then shifts the picture behind the window to choose the
        // part that shows.
        auto clip = engine::ClippingRectangleNode::create(engine::Rect(
            -frameSize.width / 2, -frameSize.height / 2, frameSize.width + 1, frameSize.height + 1));
        clip->setPosition(position);
        thumbnail->setPosition(kAchievementOffsets[index]);
        clip->addChild(thumbnail);
        movingLayer_->addChild(clip, kClipDepth);
    }

    // The flag stays set until openPoster clears it, so the badge comes back on each rebuild until
    // the poster has been viewed.
    if (UserInfo::getInstance()->newAchievementFlags[index]) {
        if (auto badge = engine::Sprite::createWithSpriteFrameName(kBadgeArt)) {
            // With a box 100 wide and high the frame measures 86, and a badge 50 wide has its
            // centre 36 to the right of the slot's centre and 43 above it.
            badge->setPosition(position + engine::Vec2(frameSize.width - badge->getContentSize().width,
                                                       frameSize.height * 0.5f));
            badge->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(kBadgePulseSeconds, kBadgeSmall),
                                          engine::ScaleTo::create(kBadgePulseSeconds, 1.0f)})));
            // Tagged by number so that openPoster can find and hide it.
            movingLayer_->addChild(badge, kBadgeDepth, n + kBadgeTag);
        }
    }
}

void PageViewlayer::setSelectionMarker(engine::Vec2 position)
{
    if (!movingLayer_) return;
    // There is one marker at most: it is made on first use and only moved after that.
    if (!selectionMarker_) {
        auto marker = boxSprite();
        if (!marker) return;
        // It lies beneath the box and is slightly larger, so just its rim shows: 4.5 on each side
        // of a box 100 wide.
        marker->setScale(kMarkerScale);
        marker->setColor(kMarkerColor);
        movingLayer_->addChild(marker, kMarkerDepth);
        selectionMarker_ = marker.get();
    }
    selectionMarker_->setPosition(position);
}

engine::Sprite* PageViewlayer::getPageDot(int page) const
{
    // Null before initMainLayer has run, and for a page whose dot could not be made.
    return mainLayer_ ? static_cast<engine::Sprite*>(mainLayer_->getChildByTag(page)) : nullptr;
}

engine::Sprite* PageViewlayer::getSlotBox(int index) const
{
    if (!movingLayer_ || index < 0 || index >= kAchievementCount) return nullptr;
    // A slot's box carries one of the two tags depending on its state, so both are tried.
    engine::Node* box = movingLayer_->getChildByTag(kUnlockedTag + index + 1);
    if (!box) box = movingLayer_->getChildByTag(kLockedTag + index + 1);
    return static_cast<engine::Sprite*>(box);
}

void PageViewlayer::setCurrPage(int page)
{
    // The old dot is reset before currentPage_ changes, as that is the only record of which one
    // was lit. Setting the same page again simply repaints it.
    if (engine::Sprite* old = getPageDot(currentPage_)) {
        old->setColor(kDotColor);
        old->setOpacity(kDotOpacity);
    }
    currentPage_ = std::clamp(page, 0, pageCount_ - 1);
    if (engine::Sprite* dot = getPageDot(currentPage_)) {
        dot->setColor(kCurrentDotColor);
        dot->setOpacity(255);
    }
}

void PageViewlayer::finishPageMoving()
{
    if (!movingLayer_) return;
    // The page is read from where the layer really stands, not from the page that was asked for.
    setCurrPage(pageAt(movingLayer_->getPositionX() - visibleOrigin_.x, pageWidth_));
}

// Example for the height: with a half height of 500 and a scale of 0.8 the layer is raised by 100,
// so its own 500 shows at 100 + 400 = 500. Sideways a page is one unscaled screen width, as
// getAchievemenetIconPos has already divided by the scale.
engine::Vec2 PageViewlayer::restPosition(int page) const
{
    // Scaled about the visible middle's height: the rows keep their centre there.
    return visibleOrigin_ + engine::Vec2(-static_cast<float>(page) * pageWidth_,
                                         visibleSizeHalf_.height * (1 - gridScale_));
}

void PageViewlayer::settleOn(int page)
{
    if (!movingLayer_) return;
    // Remembered so that a touch that stops this movement can resume it.
    settlingOn_ = page;
    const engine::Vec2 rest = restPosition(page);
    // currentPage_ changes only when the movement ends, so a turn that is interrupted still counts
    // from the page it left.
    movingLayer_->runAction(
        engine::Sequence::create({engine::MoveTo::create(kPageTurnSeconds, rest),
                                  engine::CallFunc::create([this] { finishPageMoving(); })}));
}

void PageViewlayer::enableLayerTouch()
{
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    // The listener is made once and only enabled afterwards; the registration test keeps it from
    // being added twice.
    if (!touchListener_) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(true);
        touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            return onTouchBegan(t, e);
        };
        touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
            onTouchCancelled(t, e);
        };
    }
    touchListener_->setEnabled(true);
    if (!touchListener_->isRegistered()) events.addEventListenerWithSceneGraphPriority(touchListener_, this);
}

// By the listener's own flag, not by pausing it: the node's pause and resume (and leaving and
// rejoining the tree) would switch a paused listener on again.
void PageViewlayer::disableLayerTouch()
{
    if (touchListener_) touchListener_->setEnabled(false);
}

void PageViewlayer::closeOpenTooltip()
{
    if (!openTooltip_) return;
    // Moved to a local reference first: openTooltip_ is empty from here on, while the tooltip
    // stays alive until it has left its parent. With its callback cleared it cannot call back into
    // this layer on the way out.
    engine::RefPtr<TooltipLayer> tooltip = std::move(openTooltip_);
    tooltip->setCloseCallback(nullptr);
    tooltip->removeFromParent();
}

bool PageViewlayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // Comes before the line test, so a touch above the grid closes the tooltip too, although it is
    // then refused and left to others.
    closeOpenTooltip();
    const engine::Vec2 at = touch->getLocation();
    if (at.y - visibleOrigin_.y > touchLine_ || !movingLayer_) return false;
    touchStart_ = lastTouch_ = at;
    moved_ = false;
    forward_ = false;
    // Has to be read before the actions are stopped; -1 means that no turn was under way.
    interruptedTurn_ = movingLayer_->getNumberOfRunningActions() > 0 ? settlingOn_ : -1;
    movingLayer_->stopAllActions();
    startedOnSlot_ = false;
    const engine::Vec2 local = movingLayer_->convertToNodeSpace(at);
    // Only a touch that begins on a slot is forgiven small movements; anywhere else the first move
    // event starts a drag.
    for (engine::Node* child : movingLayer_->getChildren()) {
        if (child->getBoundingBox().containsPoint(local)) {
            startedOnSlot_ = true;
            break;
        }
    }
    return true;
}

void PageViewlayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!movingLayer_) return;
    const engine::Vec2 at = touch->getLocation();
    engine::Vec2 step = at - lastTouch_;
    const engine::Vec2 delta = at - touchStart_;
    lastTouch_ = at;
    if (startedOnSlot_) {
        // A finger resting on a slot trembles; that is still a tap.
        if (step.length() < kStepThreshold) {
            moved_ = false;
            return;
        }
        // One larger step makes the touch a drag for good, and later small steps move the pages as
        // well.
        startedOnSlot_ = false;
    }
    moved_ = true;
    // The direction can change only while the finger is within this distance of its start. With a
    // reach of 100, a drag 300 to the left that comes back to 200 still counts as forward.
    const float reach = visibleSize_.width * kForwardReach;
    if (step.x < 0) {
        if (!forward_ && std::fabs(delta.x) <= reach) forward_ = true;
        // On the last page, and likewise on the first one in the other direction, the step is
        // scaled so that the layer does not follow the finger one to one.
        if (currentPage_ + 1 >= pageCount_) step.x *= kEdgeResistance;
    } else if (step.x > 0) {
        if (forward_ && std::fabs(delta.x) <= reach) forward_ = false;
        if (currentPage_ == 0) step.x *= kEdgeResistance;
    }
    // The position is in the parent's space, so the finger's step applies without the grid scale.
    movingLayer_->setPositionX(movingLayer_->getPositionX() + step.x);
}

void PageViewlayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (!movingLayer_) return;
    const engine::Vec2 at = touch->getLocation();
    if (moved_) {
        // Also used when the page stays the same, as the layer has to slide back from where it was
        // dragged.
        settleOn(targetPage(currentPage_, pageCount_, at.x - touchStart_.x, forward_, visibleSize_.width));
        return;
    }
    // Collected first: opening a tooltip adds to the moving layer.
    const engine::Vec2 local = movingLayer_->convertToNodeSpace(at);
    std::vector<int> hits;
    for (engine::Node* child : movingLayer_->getChildren()) {
        // Untagged children are only parts of a slot's picture and lead nowhere.
        if (child->getTag() != engine::Node::kInvalidTag && child->getBoundingBox().containsPoint(local))
            hits.push_back(child->getTag());
    }
    // A tap that caught the pages turning would leave them between two pages.
    if (interruptedTurn_ >= 0) settleOn(interruptedTurn_);
    for (int tag : hits) {
        // Each test is just a lower bound, so the order relies on kUnlockedTag lying above all
        // locked tags. A tag of kUnlockedTag + 5 opens poster 5.
        if (tag > kUnlockedTag) {
            openPoster(tag - kUnlockedTag);
        } else if (tag > kLockedTag) {
            openTooltip(tag - kLockedTag);
        }
    }
}

void PageViewlayer::onTouchCancelled(engine::Touch*, engine::Event*)
{
    // A touch taken away by the system would leave the pages between two; they settle.
    if (moved_) {
        // A drag that is taken away never turns the page, however far it went.
        settleOn(currentPage_);
    } else if (interruptedTurn_ >= 0) {
        settleOn(interruptedTurn_);
    }
    moved_ = false;
}

void PageViewlayer::openPoster(int number)
{
    // One poster at a time: a second hit from the same tap, or a call while one is open, is
    // ignored until posterCloseCallback clears the pointer.
    if (openPoster_) return;
    FlurryX::getInstance()->logEvent("ViewPoster");
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    auto poster = PosterLayer::create();
    if (!poster) return;
    poster->initMainLayerWithType(number);
    poster->initUILayer();
    poster->enableLayerTouch();
    poster->setCloseCallback([this](PosterLayer* sender) { posterCloseCallback(sender); });
    addChild(poster, kPosterDepth);
    openPoster_ = poster.get();
    posterOpen_ = true;
    // number is not checked here; it must be between 1 and the achievement count, as the box tags
    // are.
    UserInfo::getInstance()->newAchievementFlags[static_cast<std::size_t>(number - 1)] = 0;
    // Hidden rather than removed, and the next updatePages leaves it out because the flag is
    // cleared.
    if (engine::Node* badge = movingLayer_->getChildByTag(number + kBadgeTag)) badge->setVisible(false);
    // Called after the flag is cleared, so that the owner sees the new state when it refreshes.
    if (updateCallback_) updateCallback_(this);
    TapjoyX::getInstance()->logEventInUIFlow("Poster", number);
    MetaTrace::poster(number);
}

void PageViewlayer::openTooltip(int number)
{
    FlurryX::getInstance()->logEvent("AchievementLocked");
    SoundManager::getInstance()->playSoundEffect(kSoundButtonNotWork);
    // A touch has already closed the old tooltip in onTouchBegan; this covers direct calls.
    closeOpenTooltip();
    auto tooltip = TooltipLayer::create();
    if (!tooltip) return;
    const int index = number - 1;
    const engine::Vec2 slot = getAchievemenetIconPos(index);
    // The bounds are given in the moving layer's own units, so the page width is divided by the
    // scale, as it is for the slots.
    const float pageWidth = pageWidth_ / gridScale_;
    const float pageLeft = static_cast<float>(index / slotsPerPage_) * pageWidth;
    // The screen's top brought into the same space. At height 1000 and scale 0.8 the layer is
    // raised by 100, so top is (1000 - 4 - 100) / 0.8 = 1120, which shows at 996.
    const float top = (visibleSize_.height - kTooltipMargin - restPosition(0).y + visibleOrigin_.y) / gridScale_;
    tooltip->setBounds(pageLeft + kTooltipMargin, pageLeft + pageWidth - kTooltipMargin, top);
    tooltip->initWithAchievementType({slot.x, slot.y + boxSize_.height * kTooltipAbove}, boxSize_.width,
                                     index);
    tooltip->setCloseCallback([this](TooltipLayer*) { tooltipCloseCallback(); });
    // Added to the moving layer, so it scales and slides together with its slot.
    movingLayer_->addChild(tooltip, kTooltipDepth);
    openTooltip_ = tooltip;
    TapjoyX::getInstance()->logEventInUIFlow("AchievementDesc", number);
}

void PageViewlayer::tooltipCloseCallback()
{
    // Dropping the reference here keeps closeOpenTooltip from closing the same tooltip again.
    openTooltip_ = nullptr;
}

void PageViewlayer::posterCloseCallback(engine::Node*)
{
    openPoster_ = nullptr;
    posterOpen_ = false;
    // The title may have changed while the poster was open, so the marker is moved without a
    // rebuild. With no valid title it stays where it was.
    const int title = UserInfo::getInstance()->titlePoster;
    if (title >= 1 && title <= kAchievementCount) setSelectionMarker(getAchievemenetIconPos(title - 1));
}

void PageViewlayer::showGameCenterAchievement()
{
    FlurryX::getInstance()->logEvent("GameCenterAchievement");
    // -1 stands where the other events pass an achievement number, as this one concerns none.
    TapjoyX::getInstance()->logEventInUIFlow("GCAchievement", -1);
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (NativeUtils::isSignedIn()) {
        NativeUtils::showAchievements();
    } else {
        // This press only starts the sign-in; nothing here goes on to open the list, which takes
        // another press.
        NativeUtils::signIn();
    }
}

} // namespace gillwick
