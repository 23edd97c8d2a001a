/*
 * Builds a bar parked just above the top edge, then runs one banner at a time through it. The
 * build step makes a hidden icon for each achievement still locked and two reusable labels.
 * setBannerWith fills these in and starts the slide down, whose last step calls hideBanner, whose
 * slide up ends in closeBanner and the closed callback. bar_, icons_ and the labels are plain
 * pointers to child nodes, so a slot in icons_ has to be cleared when its node is removed.
 * Achievement indices count from 0, while picture names and text keys use index + 1.
 */
#include "game/ui/meta/AchievementBannerLayer.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/BannerQueue.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/meta/MetaTrace.h"
#include "game/ui/meta/PosterLayer.h"

#include <cstdio>

namespace gillwick {

namespace {

constexpr float kDesignHeight = 1136;
constexpr float kBannerScale = 0.7f;
constexpr float kBarPadding = 30;
constexpr engine::Color4B kBarColor{255, 255, 255, 220};
constexpr engine::Color4B kTextColor{0, 0, 0, 255};
constexpr float kNameFontSize = 30;
constexpr float kDescriptionFontSize = 25;
constexpr float kIconX = 0.6f; // of the box width
constexpr float kTextX = 1.3f; // of the box width
constexpr float kTextMargin = 10;
constexpr int kFrameDepth = 2;
constexpr int kClipDepth = 3;

// Guards the icons_ array and the per-achievement tables, which are indexed without any further
// check.
bool isAchievementIndex(int index)
{
    return index >= 0 && index < kAchievementCount;
}

// Posters 10, 11, 12 and 29 to 31 are pictures of their own; the others are sheet frames.
bool thumbnailIsFile(int n)
{
    return (n >= 10 && n <= 12) || n >= 29;
}

float thumbnailScale(int n, float scale)
{
    // The factor multiplies the layer's scale: at a scale of 0.7, picture 16 is drawn at 0.49 and
    // picture 1 at 0.371.
    if (n >= 16 && n <= 18) return scale * 0.7f;
    if (n == 21) return scale * 0.5f;
    return scale * 0.53f;
}

// The banner's box is smaller than a poster page's; these pictures sit differently in it.
engine::Vec2 bannerOffsetAdjustment(int n)
{
    if (n == 10) return {-15, -32.5f};
    if (n == 11) return {0, -20};
    if (n >= 13 && n <= 15) return {-10, 0};
    return {};
}

std::string keyWithNumber(const char* prefix, int n)
{
    char key[40];
    // Pads to two digits, so 7 gives "AchievementName07" and 12 gives "AchievementName12". A
    // longer prefix would be truncated to the buffer, not written past it.
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return key;
}

} // namespace

bool AchievementBannerIcon::init()
{
    if (!Layer::init()) return false;
    pictureFromFile_ = false;
    return true;
}

void AchievementBannerIcon::initIcons(int index, engine::Size boxSize, float scale, bool forBanner)
{
    // A file picture placed at build time makes the later call from setBannerWith return here, so
    // it is not added twice.
    if (pictureFromFile_ || !isAchievementIndex(index)) return;
    const int n = index + 1;
    const std::string name = PosterLayer::posterImageName(n);
    const bool fromFile = thumbnailIsFile(n);
    auto thumbnail =
        fromFile ? engine::Sprite::create(name) : engine::Sprite::createWithSpriteFrameName(name);
    if (fromFile && thumbnail) pictureFromFile_ = true;
    // A file picture is placed while the layer is built, a sheet picture when its banner shows.
    if (fromFile == forBanner) return;

    // Only sheet pictures get the tinted box. It is added before the thumbnail is checked, so a
    // missing thumbnail still leaves the box on the bar.
    if (!fromFile) {
        if (auto frame = engine::Sprite::createWithSpriteFrameName(kPosterBoxFrame)) {
            frame->setColor(kAchievementColors[static_cast<std::size_t>(index)]);
            frame->setScale(scale);
            addChild(frame, kFrameDepth);
        }
    }
    if (!thumbnail) return;
    thumbnail->setScale(thumbnailScale(n, scale));
    // The rectangle is centred on the icon's own origin and cuts off whatever part of the shifted
    // thumbnail falls outside the box.
    auto clip = engine::ClippingRectangleNode::create(
        engine::Rect(-boxSize.width / 2, -boxSize.height / 2, boxSize.width, boxSize.height));
    if (!clip) return;
    // Both offsets are added as they are; unlike the thumbnail's size, they do not follow the
    // scale.
    thumbnail->setPosition(kAchievementOffsets[static_cast<std::size_t>(index)] + bannerOffsetAdjustment(n));
    clip->addChild(thumbnail);
    addChild(clip, kClipDepth);
}

bool AchievementBannerLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    initMainLayer();
    // Only the bar is essential. Missing icons or labels are tolerated, and later code tests for
    // them.
    return bar_ != nullptr;
}

void AchievementBannerLayer::initMainLayer()
{
    // A visible height of 1136 gives a scale of 0.7, and 2272 gives 1.4. The box and the bar's
    // height follow from it, so it is computed first.
    scale_ = visibleSize_.height / kDesignHeight * kBannerScale;
    engine::Size box;
    if (const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kPosterBoxFrame))
        box = frame->getOriginalSize();
    boxSize_ = {box.width * scale_, box.height * scale_};
    barHeight_ = boxSize_.height + kBarPadding;

    auto bar = engine::LayerColor::create(kBarColor, visibleSize_.width, barHeight_);
    if (!bar) return;
    bar->setPosition(0, visibleSize_.height);
    // Out of sight above the top edge until a banner shows; hidden, it costs no drawing.
    bar->setVisible(false);
    addChild(bar);
    bar_ = bar.get();

    const std::uint32_t unlocked = UserInfo::getInstance()->achievementFlags;
    for (int i = 0; i < kAchievementCount; ++i) {
        // Bit i stands for achievement i. One already unlocked gets no icon in advance; if its
        // banner is requested anyway, setBannerWith builds the icon then.
        if (unlocked & (1u << i)) continue;
        auto icon = AchievementBannerIcon::create();
        if (!icon) continue;
        // The clip box is centred at 0.6 box widths, so it spans 0.1 to 1.1. Text starting at 1.3
        // leaves a gap of 0.2 box widths.
        icon->setPosition(boxSize_.width * kIconX, barHeight_ * 0.5f);
        icon->initIcons(i, boxSize_, scale_, false);
        icon->setVisible(false);
        bar_->addChild(icon);
        icons_[static_cast<std::size_t>(i)] = icon.get();
    }

    const std::string font = currentFontPath();
    if (auto name = engine::Label::createWithTTF("AchievementName", font, kNameFontSize)) {
        name->setAnchorPoint({0, 0.5f});
        name->setTextColor(kTextColor);
        // The anchor is at mid-height, so raising the name by half its height rests its lower edge
        // on the bar's middle line. The description is lowered by the same amount: with a name 40
        // high they sit 20 above and 20 below the middle.
        name->setPosition(boxSize_.width * kTextX, barHeight_ * 0.5f + name->getContentSize().height * 0.5f);
        bar_->addChild(name, 1);
        nameLabel_ = name.get();
    }
    if (auto description = engine::Label::createWithTTF("AchievementInfo", font, kDescriptionFontSize)) {
        description->setAnchorPoint({0, 0.5f});
        description->setTextColor(kTextColor);
        const float nameHeight = nameLabel_ ? nameLabel_->getContentSize().height : 0;
        description->setPosition(boxSize_.width * kTextX, barHeight_ * 0.5f - nameHeight * 0.5f);
        bar_->addChild(description, 1);
        descriptionLabel_ = description.get();
    }
}

AchievementBannerIcon* AchievementBannerLayer::getIcon(int index) const
{
    return isAchievementIndex(index) ? icons_[static_cast<std::size_t>(index)] : nullptr;
}

void AchievementBannerLayer::setBannerWith(int index)
{
    if (!bar_ || !isAchievementIndex(index)) return;
    // A banner still on its way is cut short rather than stacked under the new one.
    if (bar_->getNumberOfRunningActions() > 0) {
        // Stopping the actions also drops the pending hideBanner or closeBanner step, so the
        // closed callback does not run for the banner cut short. The bar must be put back by hand
        // because the slides are relative moves and would otherwise start from wherever it
        // stopped.
        bar_->stopAllActions();
        bar_->setPosition(0, visibleSize_.height);
        if (currentAchievement_ != index) removeIcon(currentAchievement_);
    }
    currentAchievement_ = index;
    MetaTrace::banner(index);
    const auto slot = static_cast<std::size_t>(index);
    if (AchievementBannerIcon* icon = icons_[slot]) {
        icon->initIcons(index, boxSize_, scale_, true);
        icon->setVisible(true);
    } else if (auto fresh = AchievementBannerIcon::create()) {
        // Unlocked before this layer was built: the whole picture, whatever its kind, now.
        fresh->setPosition(boxSize_.width * kIconX, barHeight_ * 0.5f);
        fresh->initIcons(index, boxSize_, scale_, false);
        fresh->initIcons(index, boxSize_, scale_, true);
        fresh->setVisible(true);
        bar_->addChild(fresh);
        icons_[slot] = fresh.get();
    }

    const int n = index + 1;
    LocalizationManager* strings = LocalizationManager::getInstance();
    if (nameLabel_)
        nameLabel_->setString(strings->getLocalizationString(keyWithNumber("AchievementName", n)));
    if (descriptionLabel_)
        descriptionLabel_->setString(strings->getLocalizationString(keyWithNumber("AchievementDesc", n)));
    fitToBar(nameLabel_);
    fitToBar(descriptionLabel_);

    // Show comes first because the bar is hidden between banners. The move takes it from y =
    // visible height to one bar height lower; with 0.2 s down, 1.5 s held and 0.2 s up, a full run
    // lasts 1.9 s.
    bar_->runAction(engine::Sequence::create(
        {engine::Show::create(),
         engine::EaseSineOut::create(engine::MoveBy::create(kBannerSlideSeconds, {0, -barHeight_})),
         engine::DelayTime::create(kBannerHoldSeconds), engine::CallFunc::create([this] { hideBanner(); })}));
}

void AchievementBannerLayer::fitToBar(engine::Label* label) const
{
    if (!label) return;
    // A long text is narrowed to the bar rather than cut off at the screen's edge.
    const float room = visibleSize_.width - label->getPositionX() - kTextMargin;
    const float width = label->getContentSize().width;
    // With 430 of room, a text 860 wide is scaled to 0.5, in height as well as width. The labels
    // are reused, so a text that fits must set the scale back to 1 after a long one.
    label->setScale(width > room && room > 0 ? room / width : 1);
}

void AchievementBannerLayer::hideBanner()
{
    if (!bar_) return;
    // Moves up by exactly the distance of the slide down, which returns the bar to its parked
    // position for the next banner.
    bar_->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::MoveBy::create(kBannerSlideSeconds, {0, barHeight_})),
         engine::CallFunc::create([this] { closeBanner(); })}));
}

void AchievementBannerLayer::removeIcon(int index)
{
    if (!isAchievementIndex(index)) return;
    // Taken by reference so that the null below lands in the array; otherwise icons_ would keep
    // pointing at a removed node.
    auto& icon = icons_[static_cast<std::size_t>(index)];
    if (!icon) return;
    icon->removeFromParentAndCleanup(true);
    icon = nullptr;
}

void AchievementBannerLayer::closeBanner()
{
    // Icon and bar are dealt with before the callback runs. If the callback started the next
    // banner first, these lines would remove its icon and hide its bar.
    removeIcon(currentAchievement_);
    if (bar_) bar_->setVisible(false);
    if (!closedCallback_) return;
    // The callback may show the next banner, or let go of this layer.
    engine::RefPtr<AchievementBannerLayer> keep(this);
    // Running a copy keeps the function alive even if the callback installs another one through
    // setClosedCallback.
    ClosedCallback callback = closedCallback_;
    callback(this);
}

bool AchievementBannerLayer::showFrontOf(BannerQueue& queue)
{
    if (queue.empty()) return false;
    const int index = queue.front();
    // The entry is taken out before it is checked, so an invalid index cannot stay at the front
    // and block those behind it.
    queue.pop_front();
    if (!isAchievementIndex(index)) return false;
    setBannerWith(index);
    return true;
}

} // namespace gillwick
