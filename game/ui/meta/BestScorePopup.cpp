/*
 * Shows a new best score on a panel over a dimmed background, with a share and a close button.
 * init has to come first, because setScoreInfo places its labels and confetti from the panel and
 * button measurements taken there. runPopupEffect then pops the panel into view, carrying the
 * labels with it while the dim layer stays still.
 */
#include "game/ui/meta/BestScorePopup.h"

#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace gillwick {

namespace {
constexpr const char* kFont = "fonts/kimberley bl.ttf";
constexpr float kTitleSize = 60;
constexpr float kScoreSize = 80;
constexpr engine::Color4B kTextColor{255, 61, 1, 255};
constexpr float kTitleDrop = 30;        // below the panel's top
constexpr float kConfettiHeight = 1.2f; // of the visible height: above the screen
constexpr int kConfettiDepth = 100;
constexpr float kPopDelay = 0.1f;
constexpr float kPopStartScale = 0.5f;
constexpr float kPopSeconds = 0.55f;
} // namespace

bool BestScorePopup::init()
{
    if (!PopupBase::init()) return false;
    initBackground();
    setEnbleTouch(true);
    return true;
}

void BestScorePopup::initBackground()
{
    auto dim = engine::LayerColor::create(kDim);
    addChild(dim, kPanelDepth);
    dimLayer = dim.get();
    setBackground(kPanelHeight);
    buttons = addButtonRow(
        panelLayer,
        [this](engine::Node*) {
            SoundManager::getInstance()->playSoundEffect(kSoundButton);
            if (shareCallback) {
                // Sharing does not itself close the popup, and with no callback set the button
                // only makes its sound. The copy stays valid if the callback replaces
                // shareCallback.
                ShareCallback share = shareCallback;
                share();
            }
        },
        [this](engine::Node* sender) {
            SoundManager::getInstance()->playSoundEffect(kSoundButton);
            // Holds the popup until the handler returns, as removeSelf may drop the last other
            // reference to it.
            engine::RefPtr<BestScorePopup> keep(this);
            removeSelf(sender);
        });
    // Kept for setScoreInfo, which needs the upper edge of the row to centre the digits.
    buttonsTop = panelBottom + buttons.buttonHeight;
}

void BestScorePopup::setScoreInfo(int score)
{
    // Meant to be called once per popup: each call adds new labels and confetti and does not
    // remove earlier ones.
    if (!panelLayer) return;
    if (auto title = engine::Label::createWithTTF("Best Score!", kFont, kTitleSize)) {
        title->setTextColor(kTextColor);
        title->setPosition(engine::Vec2(halfSize.width, panelTop - kTitleDrop) + visibleOrigin);
        panelLayer->addChild(title, kPanelDepth);
        titleLabel = title.get();
    }
    if (auto digits = engine::Label::createWithTTF(std::to_string(score), kFont, kScoreSize)) {
        // Halfway between the title's lower edge and the buttons' top.
        const float titleBottom =
            panelTop - kTitleDrop - (titleLabel ? titleLabel->getContentSize().height * 0.5f : 0);
        digits->setTextColor(kTextColor);
        // With the panel's top at 800, a title 60 high and the buttons' top at 400, the title ends
        // at 740 and the digits go at 570. Without a title its height counts as 0. The visible
        // origin is added last, to the finished position.
        digits->setPosition(engine::Vec2(halfSize.width, (titleBottom + buttonsTop) * 0.5f) + visibleOrigin);
        panelLayer->addChild(digits, kPanelDepth);
        scoreLabel = digits.get();
    }
    const engine::Vec2 above =
        engine::Vec2(halfSize.width, visibleSize.height * kConfettiHeight) + visibleOrigin;
    confetti = addConfetti(panelLayer, kPopperConfetti, kConfettiDepth, &above, true);
}

void BestScorePopup::runPopupEffect()
{
    engine::Trace::emit("popup", {{"kind", "bestscore"}});
    if (!panelLayer) return;
    // Hidden first, so the half-size panel is not seen during the 0.1 s delay. It then springs
    // past full size and settles at 1 over 0.55 s, 0.65 s after the call.
    panelLayer->setVisible(false);
    panelLayer->setScale(kPopStartScale);
    panelLayer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kPopDelay), engine::Show::create(),
         engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f))}));
}

} // namespace gillwick
