/*
 * Builds the labels of the score once, hidden or transparent as needed, then only changes their
 * text, place and opacity. init() measures the screen and settles the scale before initMainLayer()
 * uses it. During a run updateScore() splits the score over the digit labels and centres those
 * that show. The digits sit in a layer of their own, so the result layout can enlarge the row as
 * one while this layer glides and the titles fade in beside it.
 */
#include "game/play/ScoreLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"

#include <cmath>
#include <cstdio>

namespace gillwick {

namespace {

constexpr float kDigitFontSize = 65;
constexpr float kScoreTitleFontSize = 42;
constexpr float kBestFontSize = 40;
constexpr float kTitleOffsetY = 60;
constexpr engine::Color4B kBestColor{255, 61, 1, 255};
constexpr float kResultSeconds = 1.5f;
constexpr double kResultDigitGrowth = 1.4;
constexpr float kBestGap = 10;
constexpr double kBadgePulse = 1.2;
constexpr float kBadgePulseSeconds = 0.25f;
constexpr int kUnitsDigit = kScoreDigitCount - 1;
// Ten to the power of kUnitsDigit, and it must change along with kScoreDigitCount. With one digit
// more and the same divisor, updateScore() would divide by zero at the last label.
constexpr int kTopDivisor = 1000000;

} // namespace

bool ScoreLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    halfSize_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    // The layout scale is set at start-up; a record without one (0, or nonsense) lays out at 1.
    const float layoutScale = UserInfo::getInstance()->layoutScale;
    scale_ = std::isfinite(layoutScale) && layoutScale > 0 ? layoutScale : 1.0f;
    return initMainLayer();
}

// Returns false as soon as a label cannot be made, which makes init() fail too. The member
// pointers are set only after their node has become a child.
bool ScoreLayer::initMainLayer()
{
    auto digits = engine::Layer::create();
    if (!digits) return false;
    digits->setPosition(0, 0);
    digits->setAnchorPoint({0, 0});
    addChild(digits);
    digitLayer_ = digits.get();

    for (auto& slot : digitLabels_) {
        auto digit = engine::Label::createWithTTF("0", kScoreFont, kDigitFontSize);
        if (!digit) return false;
        digit->setPosition(0, 0);
        digit->setVisible(false);
        digitLayer_->addChild(digit, 1);
        slot = digit.get();
    }
    // The seven share their glyphs, and every digit shows in time: rasterised now, not mid-run.
    digitLabels_[0]->prepareCharacters(engine::Label::kDigits);

    LocalizationManager* strings = LocalizationManager::getInstance();
    auto scoreTitle = engine::Label::createWithTTF(strings->getLocalizationStringWithEnglish("ResultScore"),
                                                   kScoreFont, kScoreTitleFontSize);
    auto bestTitle = engine::Label::createWithTTF(strings->getLocalizationStringWithEnglish("ResultBest"),
                                                  kScoreFont, kBestFontSize);
    auto bestValue = engine::Label::createWithTTF("0", kScoreFont, kBestFontSize);
    if (!scoreTitle || !bestTitle || !bestValue) return false;

    scoreTitle->setPosition(0, kTitleOffsetY * scale_);
    scoreTitle->setOpacity(0);
    scoreTitle->setScale(scale_);
    addChild(scoreTitle, 1);
    scoreTitle_ = scoreTitle.get();

    // No opacity is set here, unlike for the score title: it is setInGameUIPosition() that hides
    // these two for the run.
    for (const auto& best : {bestTitle, bestValue}) {
        best->setTextColor(kBestColor);
        best->setPosition(0, -kTitleOffsetY * scale_);
        best->setScale(scale_);
        addChild(best, 1);
    }
    bestTitle_ = bestTitle.get();
    bestValue_ = bestValue.get();
    return true;
}

// Index 0 is the millions digit and kUnitsDigit the last. An index out of range gives null.
engine::Label* ScoreLayer::getDigitLabel(int index) const
{
    if (index < 0 || index >= kScoreDigitCount) return nullptr;
    return digitLabels_[static_cast<std::size_t>(index)];
}

void ScoreLayer::updateScore(int score)
{
    if (!digitLayer_) return;
    int hidden = 0;
    // Zero needs its own branch: in the loop below each quotient would be a leading zero and no
    // digit would show.
    if (score <= 0) {
        // Only the units digit shows; any digit of an earlier score goes with it.
        for (int i = 0; i < kUnitsDigit; ++i)
            digitLabels_[static_cast<std::size_t>(i)]->setVisible(false);
        engine::Label* units = digitLabels_[kUnitsDigit];
        if (units->getString() != "0") units->setString("0");
        units->setVisible(true);
        hidden = kUnitsDigit;
    } else {
        // Takes the digits from the left. A score of 1234 gives 0, 0, 0, 1, 2, 3, 4, so the first
        // three labels are hidden and hidden is 3. Zeros after the first other digit stay visible.
        // From ten million on, the first quotient has more than one figure, and all of it goes
        // into the first label.
        int divisor = kTopDivisor;
        int remaining = score;
        bool leading = true;
        char text[16];
        for (int i = 0; i < kScoreDigitCount; ++i) {
            const int q = remaining / divisor;
            remaining %= divisor;
            engine::Label* digit = digitLabels_[static_cast<std::size_t>(i)];
            std::snprintf(text, sizeof text, "%d", q);
            // Unchanged digits keep their layout; a changed one reuses the label's buffers.
            if (digit->getString() != text) {
                digitText_.assign(text);
                digit->setString(digitText_);
            }
            if (leading && q == 0) {
                digit->setVisible(false);
                ++hidden;
            } else {
                digit->setVisible(true);
                leading = false;
            }
            divisor /= 10;
        }
    }

    // Centres the visible digits on x = 0. For 1234, hidden is 3, so x0 = -(6 - 3) * 0.5 * 38 =
    // -57 and the digits stand at -57, -19, 19 and 57. A single digit stands at 0.
    const float x0 = static_cast<float>(-(kUnitsDigit - hidden) * 0.5 * kScoreDigitPitch);
    for (int k = 0; k <= kUnitsDigit - hidden; ++k)
        digitLabels_[static_cast<std::size_t>(hidden + k)]->setPosition(
            x0 + static_cast<float>(k) * kScoreDigitPitch, 0);
}

void ScoreLayer::setInGameUIPosition()
{
    setPosition(halfSize_.width, inGameY_);
    setScale(1);
    if (scoreTitle_) scoreTitle_->setOpacity(0);
    for (engine::Label* digit : digitLabels_) {
        if (digit) digit->setScale(1);
    }
    if (bestTitle_) bestTitle_->setOpacity(0);
    if (bestValue_) bestValue_->setOpacity(0);
}

// The best score passed in must already take this run into account, since a new best is recognised
// by equality alone. A run score above it would bring no badge.
void ScoreLayer::setResultUIPosition(int runScore, int bestScore)
{
    if (!digitLayer_) return;
    runAction(
        engine::MoveTo::create(kResultSeconds, engine::Vec2(halfSize_.width, resultY_) + visibleOrigin_));
    scoreTitle_->runAction(engine::FadeIn::create(kResultSeconds));
    // Scaling the layer and not the labels widens the pitch with the digits: at scale 1 it goes
    // from 38 to 53.2.
    digitLayer_->runAction(
        engine::ScaleTo::create(kResultSeconds, static_cast<float>(scale_ * kResultDigitGrowth)));

    // The text must be set before the width is measured below, because the row is laid out from
    // the value's new width.
    bestValue_->setString(std::to_string(bestScore));
    // The two labels are placed w apart, evenly about the centre. Scaled widths of 100 and 50 with
    // the gap of 10 give w = 80, so they go to -40 and 40.
    const float w = (bestTitle_->getContentSize().width * scale_ +
                     bestValue_->getContentSize().width * scale_ + kBestGap) *
                    0.5f;
    bestTitle_->setPositionX(-w * 0.5f);
    bestValue_->setPositionX(w * 0.5f);
    bestTitle_->runAction(engine::FadeIn::create(kResultSeconds));
    bestValue_->runAction(engine::FadeIn::create(kResultSeconds));

    // An existing badge also ends the call, so a repeated call plays no second sound and adds no
    // second badge.
    if (runScore != bestScore || newBadge_) return;
    SoundManager::getInstance()->playSoundEffect(kSoundBestScore, false);
    auto badge = engine::Sprite::createWithSpriteFrameName(kNewBestBadgeFrame);
    if (badge) {
        badge->setScale(scale_);
        const double y = static_cast<double>(scoreTitle_->getPositionY()) +
                         scoreTitle_->getContentSize().height * 0.5 +
                         badge->getContentSize().height * scale_ * 0.5 + 1;
        badge->setPosition(scoreTitle_->getPositionX(), static_cast<float>(y));
        addChild(badge);
        newBadge_ = badge.get();
        // Each cycle takes half a second and ends at scale_, the size the badge starts with, so
        // the repeat shows no jump.
        newBadge_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kBadgePulseSeconds, static_cast<float>(scale_ * kBadgePulse)),
             engine::ScaleTo::create(kBadgePulseSeconds, scale_)})));
    }
}

} // namespace gillwick
