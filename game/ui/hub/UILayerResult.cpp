// The hub's result screen: the panel with the run's offer and the row of result buttons, built
// hidden with the hub, shown when the run has played out, hidden around the screens opened from
// them, and the best-score step once every button has landed.
//
// The panel's actions and the buttons' actions are the hub's own operations (the panel's are set
// with the screens they open, UILayerRewards.cpp).
#include "game/ui/hub/UILayer.h"

#include "game/bridge/VideoShareX.h"
#include "game/data/UserInfo.h"
#include "game/play/ScoreLayer.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/BestScorePopup.h"
#include "game/ui/meta/OptionLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace gillwick {

namespace {
constexpr int kBestScorePopupZ = 1000;
} // namespace

void UILayer::initResultLayers()
{
    auto panel = ResultMainLayer::create();
    if (panel) {
        panel->setCascadeOpacityEnabled(true);
        panel->setLayerVisible(false);
        addChild(panel);
        resultMain = panel.get();
    }

    auto buttons = ResultUIButtonLayer::create();
    if (!buttons) return;
    buttons->setVisible(false);
    buttons->initMainLayerWithCallbacks(
        [this](engine::Node*) { showOptionLayer(); }, [this](engine::Node*) { showGameCenterLeaderboard(); },
        [this](engine::Node*) { replayGame(); }, [this] { shareGameScore(); },
        [] { VideoShareX::getInstance()->showView(); }, [this] { resultButtonsArrived(); });
    addChild(buttons);
    resultButtons = buttons.get();
}

void UILayer::showResultMain()
{
    if (!resultMain) return;
    if (isScreenOverResult()) {
        resultMainWaiting = true;
        return;
    }
    resultMainWaiting = false;
    resultMainStarted = true;
    resultMain->initMainLayer(resultButtons ? resultButtons->getRowY() : 0);
    resultMain->setLayerVisible(true);
    resultMain->startIntroAction();
}

void UILayer::showResultUIButtons()
{
    enableKeyInput();
    uiState = kUiResult;
    resultButtonsShown = true;
    if (!resultButtons) return;
    resultButtons->setVisible(true);
    resultButtons->showButtons();
}

void UILayer::resultButtonsArrived()
{
    VideoShareX::getInstance()->stopRecording();
    showBestScorePopup();
}

void UILayer::showBestScorePopup()
{
    if (isScreenOverResult()) {
        bestScoreWaiting = true;
        return;
    }
    bestScoreWaiting = false;
    const UserInfo* record = UserInfo::getInstance();
    // Never on the first three runs, when every score is a best.
    if (record->playCount <= 3 || record->runScore != record->bestScore) return;
    auto popup = BestScorePopup::create();
    if (!popup) return;
    popup->setShareCallback([this] { shareGameScore(); });
    popup->setScoreInfo(record->runScore);
    popup->runPopupEffect();
    addChild(popup, kBestScorePopupZ);
}

void UILayer::setResultUIVisible(bool visible, bool refresh)
{
    if (scoreLayer) scoreLayer->setVisible(visible);
    if (coinLabel) coinLabel->setVisible(visible);
    if (coinIcon) coinIcon->setVisible(visible);
    // A panel that is not yet due stays hidden; one that came due beneath a screen pops in now.
    if (resultMain) resultMain->setLayerVisible(visible && resultMainStarted);
    if (resultButtons) resultButtons->setVisible(visible);
    if (visible && bestScoreWaiting) showBestScorePopup();
    if (visible && resultMainWaiting) {
        showResultMain();
        return;
    }
    if (visible && refresh && resultMain && resultMainStarted) resultMain->updateMainLayer(true);
}

bool UILayer::isScreenOverResult() const
{
    return (optionScreen && optionScreen->isVisible()) || uiState == kUiCredits || uiState == kUiTutorial;
}

bool UILayer::getReplayPoint(engine::Vec2& at) const
{
    if (replayPending || !resultButtons || !resultButtonsShown) return false;
    // The buttons land before the panel pops in: a player sees the offer before replaying.
    if (resultMain && (!resultMain->isVisible() || resultMain->isIntroRunning())) return false;
    return resultButtons->getLandedButtonPoint(ResultUIButtonLayer::kReplay, at);
}

bool UILayer::getOfferPoint(engine::Vec2& at) const
{
    if (replayPending || !resultMain) return false;
    return resultMain->getOfferPoint(kOfferGift, at) || resultMain->getOfferPoint(kOfferDraw, at);
}

} // namespace gillwick
