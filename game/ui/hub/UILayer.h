// The UI hub: the one layer above the run. It holds the title elements, the in-run HUD (pause
// button, combo label and dots, lap label, coin label, coin rain, the score display), the pause
// screen and, after a run, the way to the next one; it keeps a small state machine of which screen
// is open (uiState), a copy of the play scene's gameState, and handles the back key.
//
// It talks to the play scene only through the six callbacks the scene hands it (an unset one is
// never called) and through the scene writing its gameState copy. It lives exactly as long as one
// play scene. It answers the host as delegate of the social, video and Tapjoy bridges while it lives.
//
// The result screen's parts are in UILayerResult.cpp, the meta screens' in UILayerMeta.cpp, the skin
// selection's in UILayerCollection.cpp; the rewards, sharing, links, host events, hidden skins and
// the tutorial in UILayerRewards.cpp.
#pragma once

#include "game/bridge/BridgeDelegates.h"

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class ParticleSystem;
class Sprite;
class SkeletonAnimation;
} // namespace engine

namespace gillwick {

class AchievementSelectionLayer;
class FreeGiftLayer;
class MenuItemImageButton;
class MenuItemSameImage;
class OptionLayer;
class PopupBase;
class PopupManager;
class ResultMainLayer;
class ResultUIButtonLayer;
class ScoreLayer;
class TutorialLayer;
class ZovuvuMakerLayer;
class ZovuvuSelectionLayer;

// uiState values.
enum UiState : int {
    kUiTitle = 0,
    kUiTutorial = 2,
    kUiSkinSelection = 3,
    kUiRun = 6,
    kUiPause = 7,
    kUiResult = 8,
    kUiVendingMachine = 9,
    kUiFreeGift = 10,
    kUiCredits = 12,
    kUiVideoPending = 13,
};

class UILayer : public engine::Layer,
                public AdColonyXDelegate,
                public SocialXDelegate,
                public TapjoyXDelegate {
public:
    using NodeCallback = std::function<void(engine::Node*)>;
    using PlainCallback = std::function<void()>;
    using ModeCallback = std::function<void(int)>;
    static constexpr int kComboDotCount = 5;

    static engine::RefPtr<UILayer> create() { return engine::createWithInit<UILayer>(); }
    bool init() override;

    // The play scene's callbacks.
    void setLeaveCallback(NodeCallback callback) { leaveCallback = std::move(callback); }
    void setPauseCallback(NodeCallback callback) { pauseCallback = std::move(callback); }
    void setResumeCallback(NodeCallback callback) { resumeCallback = std::move(callback); }
    void setPlayCallback(PlainCallback callback) { playCallback = std::move(callback); }
    void setUiChangeCallback(ModeCallback callback) { uiChangeCallback = std::move(callback); }
    void setAfterHiddenSkinsCallback(PlainCallback callback)
    {
        afterHiddenSkinsCallback = std::move(callback);
    }

    // The play scene writes its gameState here at every change.
    void setGameState(int state) { gameState = state; }
    int getGameState() const { return gameState; }
    int getUiState() const { return uiState; }
    bool isPauseScreenUp() const { return isPaused; }
    bool isExitPopupShown() const { return exitPopupShown; }
    bool hasWentToSocialPage() const { return wentToSocialPage; }
    bool isReplayPending() const { return replayPending; }
    bool areResultButtonsShown() const { return resultButtonsShown; }
    bool isBackKeyEnabled() const { return backKeyEnabled; }

    // Called by the play scene ----------------------------------------------------------------------
    void setColorInformation(int skin);
    // Shows the combo; the same value twice changes nothing, `max` included.
    void updateComboCountLabel(int combo, bool max);
    // Announces lap `lap` in skin colour `colourIndex` above the screen height `y`.
    void showNewLapUI(float y, int colourIndex, int lap);
    void updateCoinLabel();
    // Unlocks the hidden skins whose conditions are met and queues a popup for each, shown after a
    // moment; the touch block is lifted then (at once when none is due). How many were due.
    virtual int checkHiddenSkin();
    void showHiddenSkinPopups(float dt);
    void hideStartUI();
    void showInGameUI();
    void hideInGameUI();
    void startResultOutro();
    // Zirur's last animation has played out: the result panel with the run's offer pops in. While
    // a screen lies over the result (the options, the credits, the tutorial) it waits beneath and
    // pops in when that screen closes.
    void showResultMain();
    bool isResultMainWaiting() const { return resultMainWaiting; }
    // Zirur's last lap has ended: the result buttons drop in, and the back key quits.
    void showResultUIButtons();
    void forceToPauseGame();
    void updateUIAfterWatchingAd();
    // The tutorial's pages (null sender: the first one of a launch; else from the options).
    void showTutorial(engine::Node* sender);
    void tutorialCloseCallback();
    void creditCloseCallback();

    // Its own buttons and screens ----------------------------------------------------------------------
    void showZovuvuSelectionCallback(engine::Node* sender);
    void showPosterSelectionCallback(engine::Node* sender);
    void pauseGame(engine::Node* sender);
    void resumeGame(engine::Node* sender);
    void quitGame(engine::Node* sender);
    void replayGame();
    // Starts a combo dot's pulse now (a change of the combo starts the lit dots' 0.05 s apart).
    void comboCountAction(engine::Node* dot);
    void showCoins(int tier);
    void showCoinsCallback(int tier) { showCoins(tier); }
    // The video offer: the provider's video when one is ready, its coins on the next return.
    void showVideoLayer();
    void showReward(float dt);
    void showVideoReward() {}
    // The free gift: drawn, credited and opened; closed back to the result screen.
    void showGiftLayer();
    void hideGiftLayer();
    // The vending machine, opened from the result screen and closed back to it.
    void showZovuvuMaker();
    void hideZovuvuMaker();
    // Sharing: a capture of the screen with the score's or the skin's message; the run video.
    void shareGameScore();
    void shareGameZovuvu();
    void shareGameToVideo();
    void afterCapturedResult(bool ok, const std::string& path);
    void afterCapturedZovuvu(bool ok, const std::string& path);
    // Links and the options' switches.
    void rateGame();
    void processToFacebook();
    void processToFacebookPage(engine::Node* sender);
    void moveToArtworkPage();
    void showGameCenterLeaderboard();
    void setSound(engine::Node* toggle);
    void setNotification(engine::Node* toggle);
    void setMainUIVisible(bool visible);
    // The result screen (score, coins, panel, buttons) shown or hidden around a screen opened from
    // it; shown with `refresh`, the panel turns its offer into the follow-up of what was taken.
    void setResultUIVisible(bool visible, bool refresh);
    bool isScreenOverResult() const;
    void showEmptyPopup(bool on);
    void enableKeyInput();
    void disableKeyInput();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void callUiChangeCallback(int mode);

    // Host delegate operations.
    void onCancelCallback() override { exitPopupShown = false; }
    void onFinishLoading() override { replayPending = false; }
    void onAdColonyAdStartedInZone(const char* zone) override;
    void onAdColonyAdAttemptFinished(bool success, const char* zone) override;
    void contentIsReady(const char* placement) override;
    void contentDidDisappear(const char* placement) override;

    // Nodes, for the play scene and tests; null where a node could not be built.
    ScoreLayer* getScoreLayer() const { return scoreLayer; }
    MenuItemSameImage* getPauseButton() const { return pauseButton; }
    engine::Menu* getPauseMenu() const { return pauseMenu; }
    engine::LayerColor* getPauseLayer() const { return pauseLayer; }
    engine::Label* getComboLabel() const { return comboLabel; }
    engine::Node* getComboGrid() const { return comboGrid; }
    engine::Sprite* getComboDot(int k) const { return comboDots[static_cast<std::size_t>(k)]; }
    engine::Sprite* getMultiplySign() const { return multiplySign; }
    engine::Label* getLapLabel() const { return lapLabel; }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Sprite* getCoinIcon() const { return coinIcon; }
    engine::ParticleSystem* getCoinRain() const { return coinRain; }
    engine::Sprite* getLogoShadow() const { return logoShadow; }
    engine::SkeletonAnimation* getFingerHint() const { return fingerHint; }
    engine::Menu* getSkinButtonMenu() const { return skinMenu; }
    engine::Menu* getPosterButtonMenu() const { return posterMenu; }
    ResultMainLayer* getResultMain() const { return resultMain; }
    ResultUIButtonLayer* getResultButtons() const { return resultButtons; }
    int getShownCombo() const { return shownCombo; }
    const engine::Color3B& getSkinColor(int i) const { return skinColors[static_cast<std::size_t>(i)]; }
    // The design point of the replay button while it can be pressed, once the panel's offer has
    // popped in.
    bool getReplayPoint(engine::Vec2& at) const;
    // The design point of the result panel's gift or draw offer while one can be taken.
    bool getOfferPoint(engine::Vec2& at) const;
    // The design point of the pause screen's resume button while it is up.
    bool getResumePoint(engine::Vec2& at) const;
    // Whether a screen the player steps through lies over the hub (the tutorial, the free gift, the
    // vending machine, a hidden-skin popup), and the design point of the button that moves it on
    // (the next page, the box or its OK, the machine's draw or play, the popup's play); false
    // while it waits (an animation running).
    bool isScreenUp() const;
    bool getScreenPoint(engine::Vec2& at) const;
    PopupBase* getEmptyPopup() const { return emptyPopup; }
    bool isEmptyPopupOn() const;
    FreeGiftLayer* getGiftScreen() const { return giftScreen; }
    ZovuvuMakerLayer* getVendingScreen() const { return vendingScreen; }
    PopupManager* getPopupManager() const { return popupManager; }
    TutorialLayer* getTutorial() const { return tutorial; }

    // The meta screens (UILayerMeta.cpp) -----------------------------------------------------------
    // The achievement pages open from the title's poster button and are destroyed when a run
    // starts; the credits open from the options, which show again when they close.
    void hidePosterSelection(engine::Node* sender);
    void showOptionLayer();
    void hideOptionLayer(engine::Node* sender);
    void openCredit(engine::Node* sender);
    // For the built-in player: where a MetaTarget can be pressed now (a design point), and
    // whether one of these screens is open.
    bool getMetaPoint(int target, engine::Vec2& at) const;
    bool isMetaScreenOpen() const;
    AchievementSelectionLayer* getPosterSelection() const { return posterSelection; }
    OptionLayer* getOptionScreen() const { return optionScreen; }

    // The skin selection (UILayerCollection.cpp) -------------------------------------------------
    // Built with the hub, opened from the title's skin button, destroyed when a run starts. It
    // closes with the screen as sender: tag 0 back to the title, any other after a choice, which
    // plays the next run in the chosen skin.
    void showZovuvuSelection();
    void hideZovuvuSelection(engine::Node* sender);
    ZovuvuSelectionLayer* getSkinSelection() const { return skinSelection; }
    // For the built-in player: where a SkinTarget can be pressed now (a design point); the item
    // centred on the open screen (-1 while it is not open) and whether its strip still moves.
    bool getSkinPoint(int target, engine::Vec2& at) const;
    int getSkinSelectionItem() const;
    bool isSkinStripMoving() const;
    bool isSkinItemChoosable(int item) const;

protected:
    ~UILayer() override;

private:
    void initUILayer();
    void initMainButtons();
    void initInGameUI();
    void initParticles();
    void initResultLayers();
    void initRewardScreens();
    void resultButtonsArrived();
    // On the fourth run or later, a new best; it too waits beneath a screen over the result.
    void showBestScorePopup();
    void initPauseLayer();
    void removePauseLayer();
    void setComboColor(const engine::Color3B& color);
    void initMetaScreens();
    void removePosterSelection();
    void initSkinSelection();
    void removeSkinSelection();

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;

    bool resultButtonsShown = false;
    bool resultMainWaiting = false; // due, but a screen lies over the result
    bool resultMainStarted = false;
    bool bestScoreWaiting = false; // the best-score popup, due beneath a screen over the result
    bool exitPopupShown = false;
    bool wentToSocialPage = false;
    int uiState = kUiTitle;
    int gameState = 3;
    bool isPaused = false;
    bool replayPending = false;
    bool runEnded = false; // from the catch on: nothing is left to pause
    int resultScore = 0;
    std::array<engine::Color3B, 3> skinColors{};
    int shownCombo = 0;
    bool backKeyEnabled = true;

    NodeCallback leaveCallback;
    NodeCallback pauseCallback;
    NodeCallback resumeCallback;
    PlainCallback playCallback;
    ModeCallback uiChangeCallback;
    PlainCallback afterHiddenSkinsCallback;

    // Children the tree owns while the hub lives.
    PopupBase* emptyPopup = nullptr;
    engine::Sprite* logoShadow = nullptr;
    engine::SkeletonAnimation* fingerHint = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Menu* skinMenu = nullptr;
    engine::Menu* posterMenu = nullptr;
    ScoreLayer* scoreLayer = nullptr;
    engine::Menu* pauseMenu = nullptr;
    MenuItemSameImage* pauseButton = nullptr;
    engine::Label* lapLabel = nullptr;
    std::array<engine::Sprite*, kComboDotCount> comboDots{};
    engine::Sprite* multiplySign = nullptr;
    engine::Node* comboGrid = nullptr;
    engine::Label* comboLabel = nullptr;
    engine::ParticleSystem* coinRain = nullptr;
    engine::LayerColor* pauseLayer = nullptr;
    ResultMainLayer* resultMain = nullptr;
    ResultUIButtonLayer* resultButtons = nullptr;
    AchievementSelectionLayer* posterSelection = nullptr;
    OptionLayer* optionScreen = nullptr;
    ZovuvuSelectionLayer* skinSelection = nullptr;
    MenuItemSameImage* resumeButton = nullptr; // on the pause layer while it is up
    FreeGiftLayer* giftScreen = nullptr;
    ZovuvuMakerLayer* vendingScreen = nullptr;
    PopupManager* popupManager = nullptr;
    TutorialLayer* tutorial = nullptr; // while it is open

    // The combo's and the lap number's animations, built once and run again at every change: a capsule's
    // frame and the frames after it then allocate nothing for them.
    std::array<engine::RefPtr<engine::Action>, kComboDotCount> dotStarts;
    std::array<engine::RefPtr<engine::Action>, kComboDotCount> dotPulses;
    engine::RefPtr<engine::Action> comboPop;
    engine::RefPtr<engine::Action> comboShake;
    engine::RefPtr<engine::Action> lapPop; // the lap number's rise, pulses and fade

    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};

} // namespace gillwick
