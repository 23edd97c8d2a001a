/*
 * Builds the row once, parked below the visible area, with each button in a menu of its own so
 * that it can move separately. showButtons sends the menus to their resting places at random
 * moments, and buttonArrived counts them until the last one runs the all-arrived action. Presses
 * on share and share-video go through btnCallback, which keeps the state of sharing in the share
 * item's tag. The row must be built before showButtons is called, since a missing menu is counted
 * as landed.
 */
#include "game/ui/hub/ResultUIButtonLayer.h"

#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"

#include <algorithm>

namespace gillwick {

namespace {

// A button waits up to 0.4 s and then moves for 0.4 to 0.65 s, so the row is complete about 1.05 s
// after the start at the latest.
constexpr float kMaxDropDelay = 0.4f;
constexpr float kDropSeconds = 0.4f;
constexpr float kDropSpread = 0.25f;
constexpr int kButtonZ = 1;
constexpr float kTwoToThe31 = 2147483648.0f;

// A uniform number in [0, 1) from the game's generator.
float uniform()
{
    return static_cast<float>(engine::Random48::getInstance().next()) / kTwoToThe31;
}

// Only the normal image is required: without it the result is null and callers leave the place
// empty. A missing pressed image or icon just goes unused.
engine::RefPtr<MenuItemImageButton> imageButton(const char* normal, const char* pressed, const char* icon)
{
    auto button = MenuItemImageButton::create();
    auto normalImage = engine::MenuItemImage::spriteFor(normal);
    if (!button || !normalImage) return nullptr;
    button->setNormalImage(normalImage);
    if (auto pressedImage = engine::MenuItemImage::spriteFor(pressed)) button->setSelectedImage(pressedImage);
    if (auto picture = engine::MenuItemImage::spriteFor(icon)) {
        const engine::Size size = button->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        button->addChild(picture, 1);
        button->setDecorations(picture.get());
    }
    return button;
}

} // namespace

bool ResultUIButtonLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = {visibleSize.width / 2, visibleSize.height / 2};
    visibleOrigin = director->getVisibleOrigin();
    runVideoWithdrawn = false;
    return true;
}

void ResultUIButtonLayer::initMainLayerWithCallbacks(ItemAction options, ItemAction leaderboard,
                                                     ItemAction replay, Action shareScore, Action shareVideo,
                                                     Action allArrived)
{
    shareScoreAction = std::move(shareScore);
    shareVideoAction = std::move(shareVideo);
    allArrivedAction = std::move(allArrived);

    // Wraps an action so that an unset one does nothing when pressed; calling an empty
    // std::function would throw.
    auto pass = [](ItemAction action) {
        return [action = std::move(action)](engine::Node* item) {
            if (action) action(item);
        };
    };
    // The order must match kOptions, kLeaderboard, kReplay and kShare, which index this array and
    // the member arrays filled from it.
    const std::array<engine::RefPtr<MenuItemImageButton>, kButtonCount> made = {
        imageButton("button_short_white.png", "button_short_white_click.png", "button_icon_option.png"),
        imageButton("button_short_white.png", "button_short_white_click.png", "button_icon_leaderboard.png"),
        imageButton("button_long_red.png", "button_long_red_click.png", "button_icon_retry.png"),
        imageButton("button_short_white.png", "button_short_white_click.png", "button_icon_share.png"),
    };
    if (made[kOptions]) made[kOptions]->setCallback(pass(std::move(options)));
    if (made[kLeaderboard]) made[kLeaderboard]->setCallback(pass(std::move(leaderboard)));
    if (made[kReplay]) made[kReplay]->setCallback(pass(std::move(replay)));
    if (made[kShare]) {
        made[kShare]->setTag(kSharePlain);
        made[kShare]->setCallback([this](engine::Node* item) { btnCallback(item); });
    }

    // The row sits as high above the bottom edge as its ends are from the sides. A screen too
    // narrow for the whole row and a gap at each end (a tall phone) shrinks the row to fit, where
    // the margin would turn negative and the edges and the bottom cut the buttons.
    const engine::Size shortSize = made[kOptions] ? made[kOptions]->getContentSize() : engine::Size{};
    const float longWidth = made[kReplay] ? made[kReplay]->getContentSize().width : 0;
    const float total = 3 * shortSize.width + longWidth + 3 * kGap;
    // With short buttons 60 wide and a long one of 100, total is 180 + 100 + 27 = 307. A width of
    // 400 keeps scale 1 and a margin of 46.5; a width of 288 gives 270 / 307, about 0.88, and a
    // margin of exactly kGap.
    rowScale = total > 0 ? std::clamp((visibleSize.width - 2 * kGap) / total, 0.f, 1.f) : 1;
    const float margin = (visibleSize.width - rowScale * total) / 2;
    rowY = margin + rowScale * shortSize.height / 2;

    float x = margin;
    // x is the left edge of the current place and restX its centre: at width 400 the example gives
    // 76.5, 145.5, 234.5 and 323.5. A missing button still takes up a short button's width, so the
    // others keep their distance.
    for (int i = 0; i < kButtonCount; ++i) {
        const auto& button = made[static_cast<std::size_t>(i)];
        const float width = rowScale * (button ? button->getContentSize().width : shortSize.width);
        restX[static_cast<std::size_t>(i)] = x + width / 2;
        x += width + rowScale * kGap;
        if (!button) continue;
        auto menu = engine::Menu::create({button});
        menu->setScale(rowScale);
        // The resting height mirrored below the bottom edge, which puts the button's top a full
        // margin out of sight.
        menu->setPosition(visibleOrigin + engine::Vec2(restX[static_cast<std::size_t>(i)], -rowY));
        addChild(menu, kButtonZ);
        menus[static_cast<std::size_t>(i)] = menu.get();
        buttons[static_cast<std::size_t>(i)] = button.get();
    }

    if (auto video =
            imageButton("button_short_white.png", "button_short_white_click.png", "icon_sharevideo.png")) {
        video->setTag(kShareVideo);
        video->setCallback([this](engine::Node* item) { btnCallback(item); });
        auto menu = engine::Menu::create({video});
        menu->setScale(rowScale);
        // Share's top is at margin + height, so this centre leaves another margin between the two
        // buttons. With a margin of 46.5 and a height of 60, share is centred at 76.5 and this one
        // at 183.
        menu->setPosition(visibleOrigin +
                          engine::Vec2(restX[kShare], 2 * margin + 1.5f * rowScale * shortSize.height));
        menu->setVisible(false);
        addChild(menu, kButtonZ);
        shareVideoMenu = menu.get();
        shareVideoButton = video.get();
    }
}

void ResultUIButtonLayer::showButtons()
{
    if (dropStarted) return;
    dropStarted = true;
    arrived = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        engine::Menu* menu = menus[static_cast<std::size_t>(i)];
        // Missing buttons are counted during this loop and the others only after their drop, so
        // the all-arrived action runs inside showButtons only when all four are missing.
        if (!menu) {
            // A button that could not be built counts as landed, so the row still completes.
            buttonArrived();
            continue;
        }
        const float delay = uniform() * kMaxDropDelay;
        const float seconds = kDropSeconds + uniform() * kDropSpread;
        const engine::Vec2 rest = visibleOrigin + engine::Vec2(restX[static_cast<std::size_t>(i)], rowY);
        menu->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay),
                                      engine::EaseBounceOut::create(engine::MoveTo::create(seconds, rest)),
                                      engine::CallFunc::create([this] { buttonArrived(); })}));
    }
}

void ResultUIButtonLayer::buttonArrived()
{
    ++arrived;
    if (arrived == kButtonCount && allArrivedAction) {
        // The action may show a popup over the row; keep the row alive through it.
        engine::RefPtr<ResultUIButtonLayer> keep(this);
        // Called through a copy, so the action may replace or clear the member while it runs.
        const Action action = allArrivedAction;
        action();
    }
}

void ResultUIButtonLayer::btnCallback(engine::Node* item)
{
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (!item) return;
    TapjoyX* analytics = TapjoyX::getInstance();
    engine::RefPtr<ResultUIButtonLayer> keep(this);
    switch (item->getTag()) {
    case kSharePlain:
        // The first press shares nothing when a video can be offered: it reveals the video button
        // and changes the tag, so the next press shares the score. Otherwise the score is shared
        // at once and the tag stays plain.
        if (!runVideoWithdrawn && UserInfo::getInstance()->devicePerformance > 1) {
            item->setTag(kShareOffered);
            if (shareVideoMenu) shareVideoMenu->setVisible(true);
            analytics->logEventInUIFlow("ShareResult", -1);
            break;
        }
        analytics->logEventInUIFlow("ShareResultScore", -1);
        if (shareScoreAction) shareScoreAction();
        break;
    case kShareOffered:
        analytics->logEventInUIFlow("ShareResultScore", -1);
        if (shareScoreAction) shareScoreAction();
        break;
    case kShareVideo:
        if (shareVideoAction) {
            const Action action = shareVideoAction;
            action();
            analytics->logEventInUIFlow("ShareResultVideo", -1);
        }
        break;
    default: break;
    }
}

// The tag and the video button's visibility change together; a tag left at kShareOffered with the
// button hidden would keep the video from being offered again.
void ResultUIButtonLayer::resetShareButton()
{
    if (buttons[kShare]) buttons[kShare]->setTag(kSharePlain);
    if (shareVideoMenu) shareVideoMenu->setVisible(false);
}

void ResultUIButtonLayer::withdrawRunVideo()
{
    // The reset alone would let the next press offer the video again. This flag sends the plain
    // state straight to the score, and only init clears it.
    runVideoWithdrawn = true;
    resetShareButton();
}

bool ResultUIButtonLayer::getLandedButtonPoint(int i, engine::Vec2& at) const
{
    if (i < 0 || i >= kButtonCount || !isVisible()) return false;
    engine::Menu* menu = menus[static_cast<std::size_t>(i)];
    MenuItemImageButton* button = buttons[static_cast<std::size_t>(i)];
    // A menu waiting below the screen has no running actions either, so dropStarted is what tells
    // it from one that has landed.
    if (!menu || !button || menu->getNumberOfRunningActions() > 0 || !dropStarted) return false;
    at = menu->convertToWorldSpace(button->getPosition());
    return true;
}

} // namespace gillwick
