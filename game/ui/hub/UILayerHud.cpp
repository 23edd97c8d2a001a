// The hub's in-run display: the pause button, the score display, the combo label with its five
// dots and sign, the lap announcement, the coin balance and the coin rain.
#include "game/ui/hub/UILayer.h"

#include "game/data/SharedTables.h"
#include "game/data/UserInfo.h"
#include "game/play/ScoreLayer.h"
#include "game/play/Shake.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <string>

namespace gillwick {

namespace {

constexpr const char* kFont = "fonts/kimberley bl.ttf";
// The y part counts downwards from the top edge, so initInGameUI negates it before adding it to
// the top-left corner.
constexpr engine::Vec2 kPauseButtonFromTopLeft{40, 41.5f};
constexpr float kPauseTouchArea = 3;
constexpr float kResultHeight = 0.85f;
constexpr float kLapFontSize = 85;
constexpr float kComboFontSize = 43;
constexpr float kDotSpacing = 30;
constexpr float kDotScale = 0.5f;
constexpr std::uint8_t kDimDot = 125;
constexpr float kSignScale = 0.75f;
constexpr float kSignGap = 1.2f;
constexpr float kComboLabelGap = 5;
constexpr float kDotPulseDelay = 0.05f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kMaxComboScale = 1.5f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 4;
constexpr engine::Color3B kMaxComboColor{255, 0, 0};
constexpr float kLapRise = 0.3f;
constexpr float kLapPop = 0.1f;
constexpr float kLapFade = 0.4f;
constexpr float kCoinRainHeight = 1.4f;
// Above the meta screens and the tutorial, which sit at 100, and below the popups at 1000.
constexpr int kCoinRainZ = 500;
// Emission rates indexed by tier. showCoins clamps its tier to this array's size, so another entry
// would also widen the range of tiers.
constexpr std::array<float, 5> kCoinRainRates = {1000, 2000, 2000, 3500, 7000};

// Runs `prelude` once, then `loop` again and again until stopped: a delayed or introduced pulse as
// one action, so that the pulse's start adds no second action to its node (which would allocate
// in the middle of the run).
class PreludeThenForever : public engine::Action {
public:
    static engine::RefPtr<PreludeThenForever> create(engine::Borrowed<engine::FiniteTimeAction> prelude,
                                                     engine::Borrowed<engine::ActionInterval> loop)
    {
        // With either half missing there is no action at all, so the methods below use both halves
        // without testing them.
        if (!prelude || !loop) return nullptr;
        auto action = engine::RefPtr<PreludeThenForever>::adopt(new PreludeThenForever());
        action->prelude_ = prelude;
        action->loop_ = loop;
        return action;
    }
    void startWithTarget(engine::Node* target) override
    {
        Action::startWithTarget(target);
        // Starting over always goes back to the prelude. This lets one stored object such as
        // comboPop be stopped and run again for every new count.
        inPrelude_ = true;
        prelude_->startWithTarget(target);
    }
    void step(float dt) override
    {
        if (inPrelude_) {
            prelude_->step(dt);
            // The frame that ends the prelude only starts the loop, whose first step comes with
            // the next frame. Time left over from that frame is dropped.
            if (!prelude_->isDone()) return;
            prelude_->stop();
            inPrelude_ = false;
            loop_->startWithTarget(target_);
            return;
        }
        loop_->step(dt);
        // The loop is started again by hand each time it ends, from whatever state its last round
        // left on the node. Leftover time is not carried into the new round.
        if (loop_->isDone()) {
            loop_->stop();
            loop_->startWithTarget(target_);
        }
    }
    void stop() override
    {
        // Just one half is running at a time, and inPrelude_ says which one has to be stopped.
        // Without a target neither half is running.
        if (target_) {
            if (inPrelude_) {
                prelude_->stop();
            } else {
                loop_->stop();
            }
        }
        Action::stop();
    }
    // The action does not end by itself. It runs until something stops it, as stopAllActions does
    // in updateComboCountLabel.
    bool isDone() const override { return false; }
    // Both halves are cloned too, so the copy can run on another node without sharing progress
    // with this one.
    engine::RefPtr<engine::Action> clone() const override
    {
        return create(engine::staticPointerCast<engine::FiniteTimeAction>(prelude_->clone()),
                      engine::staticPointerCast<engine::ActionInterval>(loop_->clone()));
    }

private:
    PreludeThenForever() = default;
    engine::RefPtr<engine::FiniteTimeAction> prelude_;
    engine::RefPtr<engine::ActionInterval> loop_;
    bool inPrelude_ = true;
};

// One beat takes 0.4 s: 0.2 s up to high, then 0.2 s down to low. It grows from whatever scale the
// node has, and it ends at low, so repeated beats join without a jump.
engine::RefPtr<engine::ActionInterval> pulseBetween(float low, float high)
{
    return engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, high), engine::ScaleTo::create(kPulseSeconds, low)});
}

} // namespace

// Builds everything hidden; showInGameUI reveals it, except the lap label, which showNewLapUI
// shows. The order matters: the score takes its height from the pause menu, the dots hang below
// the score, and the sign and combo label follow the last dot. The actions are built here once and
// run again later.
void UILayer::initInGameUI()
{
    const engine::Vec2 topLeft = visibleOrigin + engine::Vec2(0, visibleSize.height);
    if (auto button = MenuItemSameImage::create("GW_UI_Stop.png",
                                                [this](engine::Node* sender) { pauseGame(sender); })) {
        button->setTouchAreaFactor(kPauseTouchArea);
        // The button stays at its menu's origin, so the menu's position alone places it on the
        // screen.
        button->setPosition(0, 0);
        auto menu = engine::Menu::create({button});
        menu->setPosition(topLeft + engine::Vec2(kPauseButtonFromTopLeft.x, -kPauseButtonFromTopLeft.y));
        menu->setVisible(false);
        addChild(menu, 1);
        // The members are plain pointers. The hub's child list is what keeps the nodes alive.
        pauseMenu = menu.get();
        pauseButton = button.get();
    }

    if (auto score = ScoreLayer::create()) {
        score->setVisible(false);
        // The score stands level with the pause button. The fallback gives the same height as the
        // menu would have: the top edge less 41.5.
        score->setInGameY(pauseMenu ? pauseMenu->getPositionY() : topLeft.y - kPauseButtonFromTopLeft.y);
        score->setResultY(kResultHeight * visibleSize.height);
        // Comes after both heights are set and before the dots are laid out, since they read the
        // layer's y.
        score->setInGameUIPosition();
        addChild(score);
        scoreLayer = score.get();
    }

    if (auto label = engine::Label::createWithTTF("0", kFont, kLapFontSize)) {
        label->setVisible(false);
        addChild(label, 1);
        label->prepareCharacters(engine::Label::kDigits); // every digit shows in time
        lapLabel = label.get();
        // Rise and grow, pulse twice, fade; one line of digits is always this high.
        const float height = label->getContentSize().height;
        // The pulse starts from the 1.2 that the rise ends on, so it shrinks first and comes back
        // to 1.2 for the next round. The whole announcement lasts 0.1 + 2 x 0.4 + 0.4 = 1.3 s.
        auto pulse = engine::Sequence::create(
            {engine::ScaleTo::create(kPulseSeconds, 1.0f), engine::ScaleTo::create(kPulseSeconds, 1.2f)});
        lapPop = engine::Sequence::create(
            {engine::Spawn::create({engine::MoveBy::create(kLapPop, {0, kLapRise * height}),
                                    engine::ScaleTo::create(kLapPop, 1.2f)}),
             engine::Repeat::create(pulse, 2), engine::FadeOut::create(kLapFade)});
    }

    // The dots lie one digit's height below the score's position. Without a score layer they fall
    // back to the top edge.
    float dotY = scoreLayer ? scoreLayer->getPositionY() : topLeft.y;
    if (scoreLayer && scoreLayer->getDigitLabel(0))
        dotY -= scoreLayer->getDigitLabel(0)->getContentSize().height;
    for (int k = 0; k < kComboDotCount; ++k) {
        auto dot = engine::Sprite::createWithSpriteFrameName("GW_gillposter_comma.png");
        // A missing sprite leaves a gap in the row, which is why each loop over comboDots tests
        // its entries.
        if (!dot) continue;
        dot->setVisible(false);
        dot->setScale(kDotScale);
        dot->setOpacity(kDimDot);
        // The fourth dot is the one on the centre line: k = 0 lies 90 to the left, k = 3 in the
        // middle and k = 4 lies 30 to the right.
        dot->setPosition(visibleOrigin.x + halfSize.width + kDotSpacing * static_cast<float>(k - 3), dotY);
        addChild(dot, 0);
        comboDots[static_cast<std::size_t>(k)] = dot.get();
    }
    // Worked out from the count and not read from the last dot, so it holds even if that sprite
    // could not be made.
    const float lastDotX =
        visibleOrigin.x + halfSize.width + kDotSpacing * static_cast<float>(kComboDotCount - 1 - 3);
    // Starts at the last dot, so the combo label still has a place to go when there is no sign.
    engine::Vec2 signAt{lastDotX, dotY};
    if (auto sign = engine::Sprite::createWithSpriteFrameName("GW_UI_mult.png")) {
        sign->setAnchorPoint({1, 0.5f});
        sign->setScale(kSignScale);
        sign->setVisible(false);
        // The anchor is the middle of the right edge, so x is where the sign ends. A sign 40 wide
        // is drawn 30 wide and ends 1.2 x 30 = 36 past the last dot's centre, which leaves 6
        // between that centre and its left edge.
        signAt.x = lastDotX + kSignGap * sign->getContentSize().width * kSignScale;
        sign->setPosition(signAt);
        addChild(sign, 1);
        multiplySign = sign.get();
    }
    // The label sits in a node of its own at the hub's origin: that node is what shakes.
    auto grid = engine::Node::create();
    addChild(grid, 1);
    comboGrid = grid.get();
    if (auto label = engine::Label::createWithTTF("0", kFont, kComboFontSize)) {
        // Anchored on its left edge, the number grows to the right, away from the sign, both when
        // it gains a digit and when it is scaled up.
        label->setAnchorPoint({0, 0.5f});
        label->setVisible(false);
        label->setPosition(signAt.x + kComboLabelGap, signAt.y);
        comboGrid->addChild(label);
        label->prepareCharacters(engine::Label::kDigits); // every digit shows in time
        comboLabel = label.get();
    }

    // Scale to 1 at once, grow to 1.5, then pulse between 1.2 and 1 for as long as the combo lasts.
    comboPop = PreludeThenForever::create(
        engine::Sequence::create(
            {engine::ScaleTo::create(0, 1), engine::ScaleTo::create(kLapPop, kMaxComboScale)}),
        engine::Sequence::create(
            {engine::ScaleTo::create(kPulseSeconds, 1), engine::ScaleTo::create(kPulseSeconds, 1.2f)}));
    comboShake = engine::RepeatForever::create(Shake::actionWithDuration(kShakeSeconds, kShakeStrength));
    for (int k = 0; k < kComboDotCount; ++k) {
        // A dot's pulse starts 0.05 s after the one before it.
        dotStarts[static_cast<std::size_t>(k)] = PreludeThenForever::create(
            engine::DelayTime::create(kDotPulseDelay * static_cast<float>(k)), pulseBetween(kDotScale, 1.0f));
        // The same beat without the delay, for comboCountAction, which starts one dot by itself.
        dotPulses[static_cast<std::size_t>(k)] = engine::RepeatForever::create(pulseBetween(kDotScale, 1.0f));
    }
}

void UILayer::initParticles()
{
    if (auto rain = engine::ParticleSystem::create("particle/coin_rain_particle/coin_particle.plist")) {
        // Stopped at once so that no coins fall until showCoins restarts it.
        rain->stopSystem();
        // At 1.4 times the visible height the emitter lies above the top edge, out of view.
        rain->setPosition(visibleOrigin + engine::Vec2(halfSize.width, kCoinRainHeight * visibleSize.height));
        addChild(rain, kCoinRainZ);
        coinRain = rain.get();
    }
}

// Turns the skin's palette indices into the colours that showNewLapUI picks from, so it has to run
// before a lap is announced in that skin's colours. A skin out of range takes the look of the
// nearest valid one.
void UILayer::setColorInformation(int skin)
{
    const SkinLook& look = kSkinLooks[static_cast<std::size_t>(std::clamp(skin, 0, kSkinCount - 1))];
    for (std::size_t i = 0; i < skinColors.size(); ++i)
        skinColors[i] = kPaletteColors[static_cast<std::size_t>(look.palette[i])];
}

// Keeps the label, the dots and the sign in one colour. Parts that could not be built are skipped.
void UILayer::setComboColor(const engine::Color3B& color)
{
    if (comboLabel) comboLabel->setColor(color);
    for (engine::Sprite* dot : comboDots) {
        if (dot) dot->setColor(color);
    }
    if (multiplySign) multiplySign->setColor(color);
}

void UILayer::updateComboCountLabel(int combo, bool max)
{
    // Only a changed count goes further. A repeated call would otherwise restart the pulses and
    // keep them from getting past their first moments.
    if (combo == shownCombo) return;
    shownCombo = combo;
    if (!comboLabel) return;
    comboLabel->setString(std::to_string(combo));

    // At the maximum the label stops pulsing and is held at 1.5, everything turns red, and the
    // shaking moves to the label's parent. That shake repeats without end until the branch for a
    // count of 1 stops it.
    if (max) {
        comboLabel->stopAllActions();
        comboLabel->setScale(kMaxComboScale);
        setComboColor(kMaxComboColor);
        comboGrid->stopAllActions();
        comboGrid->runAction(comboShake);
    } else if (combo == 1) {
        // A new combo begins: this takes back the red, the larger scale and the shake of an
        // earlier maximum. The first count does not pop.
        comboLabel->stopAllActions();
        comboLabel->setScale(1);
        setComboColor(engine::Color3B::white());
        comboGrid->stopAllActions();
    } else if (combo > 1) {
        // There is a single comboPop object, so it must be stopped before it can start again from
        // its prelude.
        comboLabel->stopAllActions();
        comboLabel->runAction(comboPop);
    }

    // A combo of 3 lights dots 0 to 2 and leaves the rest dim; a combo of 9 lights all five.
    const int lit = std::min(combo, kComboDotCount);
    for (int k = 0; k < kComboDotCount; ++k) {
        engine::Sprite* dot = comboDots[static_cast<std::size_t>(k)];
        if (!dot) continue;
        dot->stopAllActions();
        if (k < lit) {
            dot->setOpacity(255);
            // Every lit dot restarts on each new count, which brings the row back into step: dot 0
            // starts at once and dot 4 after 0.2 s.
            dot->runAction(dotStarts[static_cast<std::size_t>(k)]);
        } else {
            dot->setOpacity(kDimDot);
            // A pulse cut off midway leaves the dot at some scale between 0.5 and 1, so a dim dot
            // has its size set again.
            dot->setScale(kDotScale);
        }
    }
}

// Finds the dot's index by comparing pointers, since each pulse is stored under its dot's index. A
// null node, or one that is not a combo dot, gets no action.
void UILayer::comboCountAction(engine::Node* dot)
{
    for (int k = 0; k < kComboDotCount; ++k) {
        // Each dot has a pulse of its own: an action runs on one node at a time.
        if (dot && comboDots[static_cast<std::size_t>(k)] == dot)
            dot->runAction(dotPulses[static_cast<std::size_t>(k)]);
    }
}

void UILayer::showNewLapUI(float y, int colourIndex, int lap)
{
    if (!lapLabel) return;
    // The last announcement may still be running, or may have faded the label to nothing. Stopping
    // it first and then resetting opacity and scale gives lapPop the same start every time.
    lapLabel->stopAllActions();
    lapLabel->setVisible(true);
    lapLabel->setOpacity(255);
    lapLabel->setString(std::to_string(lap));
    lapLabel->setScale(0);
    lapLabel->setColor(skinColors[static_cast<std::size_t>(std::clamp(colourIndex, 0, 2))]);
    const float height = lapLabel->getContentSize().height;
    // Placed from the height of the new text. With y = 400 and a height of 100, the label starts
    // at 500 and lapPop lifts it by 0.3 x 100 to 530.
    lapLabel->setPosition(halfSize.width, y + height);
    lapLabel->runAction(lapPop);
}

void UILayer::updateCoinLabel()
{
    if (coinLabel) coinLabel->setString(std::to_string(static_cast<int>(UserInfo::getInstance()->coins)));
}

// Plays the sound and starts the rain for a reward tier; showReward uses tier 0 and the gift
// screen passes its own.
void UILayer::showCoins(int tier)
{
    // Only tiers 0 to 4 are defined; others rain as the nearest one.
    const int t = std::clamp(tier, 0, static_cast<int>(kCoinRainRates.size()) - 1);
    const SoundEffect sound = t <= 1   ? kSoundCoinRainingShort
                              : t <= 3 ? kSoundCoinRainingNormal
                                       : kSoundCoinRaining;
    SoundManager::getInstance()->playSoundEffect(sound);
    // The sound has already started, so it is heard even when the particles could not be loaded.
    if (!coinRain) return;
    // The rate is set before the restart, so the new rain has its tier's density from the first
    // coin.
    coinRain->setEmissionRate(kCoinRainRates[static_cast<std::size_t>(t)]);
    coinRain->resetSystem();
}

// Also opens key input and sets the run state, so it marks the start of the run for the hub as
// well as showing the display.
void UILayer::showInGameUI()
{
    enableKeyInput();
    uiState = kUiRun;
    if (pauseMenu) pauseMenu->setVisible(true);
    if (scoreLayer) scoreLayer->setVisible(true);
    if (coinIcon) coinIcon->setVisible(true);
    if (comboLabel) comboLabel->setVisible(true);
    if (multiplySign) multiplySign->setVisible(true);
    for (engine::Sprite* dot : comboDots) {
        if (dot) dot->setVisible(true);
    }
}

// Leaves the score and the coin icon as they are, because the result screen uses them too:
// setResultUIVisible switches those.
void UILayer::hideInGameUI()
{
    if (pauseMenu) pauseMenu->setVisible(false);
    if (comboLabel) comboLabel->setVisible(false);
    if (multiplySign) multiplySign->setVisible(false);
    for (engine::Sprite* dot : comboDots) {
        if (dot) dot->setVisible(false);
    }
}

} // namespace gillwick
