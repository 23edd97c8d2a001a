// The hub's side of the meta screens: the achievement pages opened from the title's poster
// button, the options opened from the result screen, and the credits opened from the options.
#include "game/ui/hub/UILayer.h"

#include "game/bridge/FlurryX.h"
#include "game/bridge/TapjoyX.h"
#include "game/services/SoundManager.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/CreditLayer.h"
#include "game/ui/meta/OptionLayer.h"

namespace gillwick {

namespace {
constexpr int kMetaScreenZ = 100;
} // namespace

void UILayer::initMetaScreens()
{
    if (auto pages = AchievementSelectionLayer::create()) {
        pages->setHideCallback([this](AchievementSelectionLayer* sender) { hidePosterSelection(sender); });
        pages->setVisible(false);
        addChild(pages, kMetaScreenZ);
        posterSelection = pages.get();
    }
    if (auto options = OptionLayer::create()) {
        options->setCallback(OptionLayer::kTutorialTag,
                             [this](engine::Node* sender) { showTutorial(sender); });
        options->setCallback(OptionLayer::kCreditTag, [this](engine::Node* sender) { openCredit(sender); });
        options->setHideCallback([this](OptionLayer* sender) { hideOptionLayer(sender); });
        options->setVisible(false);
        addChild(options, kMetaScreenZ);
        optionScreen = options.get();
    }
}

void UILayer::removePosterSelection()
{
    if (!posterSelection) return;
    posterSelection->removeFromParent();
    posterSelection = nullptr;
}

void UILayer::showPosterSelectionCallback(engine::Node*)
{
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    TapjoyX::getInstance()->logEventInUIFlow("AchievementList", -1);
    if (!posterSelection) return;
    setMainUIVisible(false);
    // The pages answer the back key themselves.
    backKeyEnabled = false;
    posterSelection->showThis();
    callUiChangeCallback(2);
}

void UILayer::hidePosterSelection(engine::Node*)
{
    setMainUIVisible(true);
    backKeyEnabled = true;
    if (posterSelection) posterSelection->setVisible(false);
    callUiChangeCallback(0);
}

void UILayer::showOptionLayer()
{
    if (replayPending || !optionScreen) return;
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    TapjoyX::getInstance()->logEventInUIFlow("Option", -1);
    setResultUIVisible(false, true);
    optionScreen->setVisible(true);
    callUiChangeCallback(2);
}

void UILayer::hideOptionLayer(engine::Node*)
{
    setResultUIVisible(true, false);
    if (optionScreen) optionScreen->setVisible(false);
    callUiChangeCallback(7);
}

void UILayer::openCredit(engine::Node*)
{
    disableKeyInput();
    uiState = kUiCredits;
    FlurryX::getInstance()->logEvent("OpenCredit");
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    if (optionScreen) optionScreen->setVisible(false);
    if (auto credits = CreditLayer::create()) {
        credits->setCloseCallback([this](CreditLayer*) { creditCloseCallback(); });
        addChild(credits, kMetaScreenZ);
        credits->enableLayerTouch();
    }
    callUiChangeCallback(6);
}

void UILayer::creditCloseCallback()
{
    enableKeyInput();
    uiState = kUiResult;
    if (optionScreen) optionScreen->setVisible(true);
    callUiChangeCallback(2);
}

} // namespace gillwick
