/*
 * Builds a small speech bubble holding a plus sign, an amount and a coin, laid out about the
 * node's own origin. The text and the coin are measured first, because their width decides how far
 * the background is stretched, and are then placed over it. Building again replaces the earlier
 * contents.
 */
#include "game/ui/hub/ResultMainLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"

#include <string>

namespace gillwick {

namespace {
constexpr const char* kTooltipFont = "fonts/kimberley bl.ttf";
constexpr float kTooltipFontSize = 35;
constexpr float kTooltipCoinScale = 0.25f;
constexpr float kTooltipPadding = 4;
} // namespace

void BonusTooltipLayer::initWithAmount(int amount)
{
    removeAllChildren();
    amountLabel = nullptr;
    auto label = engine::Label::createWithTTF("+" + std::to_string(amount), kTooltipFont, kTooltipFontSize);
    auto coin = engine::MenuItemImage::spriteFor("coin_big.png");
    const float textWidth = label ? label->getContentSize().width : 0;
    const float coinWidth = coin ? coin->getContentSize().width * kTooltipCoinScale : 0;
    // With a text 60 wide and a coin 40 wide as scaled, the width is 104: the text spans -52 to 8
    // and the coin 10 to 50, half the padding on either side of the coin.
    const float width = textWidth + coinWidth + kTooltipPadding;
    initBackground(width);
    if (label) {
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(-width / 2, 0);
        addChild(label, 2);
        amountLabel = label.get();
    }
    if (coin) {
        coin->setScale(kTooltipCoinScale);
        coin->setAnchorPoint({0, 0.5f});
        coin->setPosition(-width / 2 + textWidth + kTooltipPadding / 2, 0);
        addChild(coin, 2);
    }
}

void BonusTooltipLayer::initBackground(float width)
{
    bubbleWidth = width;
    auto middle = engine::MenuItemImage::spriteFor("speech_bubble_middle.png");
    if (!middle) return;
    const engine::Size size = middle->getContentSize();
    if (size.width > 0) middle->setScaleX(width / size.width);
    addChild(middle, 1);
    if (auto left = engine::MenuItemImage::spriteFor("speech_bubble_round.png")) {
        left->setAnchorPoint({1, 0.5f});
        left->setPosition(-width / 2, 0);
        addChild(left, 1);
    }
    if (auto right = engine::MenuItemImage::spriteFor("speech_bubble_round.png")) {
        // One picture serves both ends: held by its right edge and turned half round, it reaches
        // outward from the right end of the middle piece.
        right->setAnchorPoint({1, 0.5f});
        right->setRotation(180);
        right->setPosition(width / 2, 0);
        addChild(right, 1);
    }
    if (auto tail = engine::MenuItemImage::spriteFor("speech_bubble_tail.png")) {
        tail->setAnchorPoint({0.5f, 1});
        tail->setPosition(0, -size.height / 2);
        addChild(tail, 0);
    }
}

} // namespace gillwick
