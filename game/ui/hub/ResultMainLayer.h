// The panel in the middle of the result screen: the offer chosen at the end of the run (a centre
// offer with its icon and big button and, for the two-sided types, a side offer to each side), why
// an offer cannot be taken yet (the time until the next free gift, the coins still missing for a
// draw), the reward of a video, and the pop-in intro. After the player comes back from an action
// the hub asks for a refresh and the offer turns into its follow-up (updateMainLayer).
//
// The hub builds one panel per play scene, hidden, and gives it its actions by slot; the play
// scene asks it to choose its type when the run ends and writes its base height and the world
// reset callback when the camera settles. Actions and callbacks are plain callables: an unset one
// is never called. Every node it names is its own child (directly or through its body), so plain
// pointers are valid while the panel lives.
#pragma once

#include "game/ui/hub/ResultOffer.h"

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class Sprite;
} // namespace engine

namespace gillwick {

class GraySprite;
class MenuItemImageButton;

// The small speech bubble with "+amount" and a coin pinned to video offers. Its origin is the
// middle of the bubble.
class BonusTooltipLayer : public engine::Layer {
public:
    static engine::RefPtr<BonusTooltipLayer> create() { return engine::createWithInit<BonusTooltipLayer>(); }
    void initWithAmount(int amount);
    void initBackground(float width);
    engine::Label* getAmountLabel() const { return amountLabel; }
    float getBubbleWidth() const { return bubbleWidth; }

private:
    engine::Label* amountLabel = nullptr;
    float bubbleWidth = 0;
};

// Kinds of offer the centre and the sides show.
enum ResultOfferKind : int {
    kOfferGift = 0,
    kOfferDraw = 1,
    kOfferVideo = 2,
    kOfferRate = 4,
    kOfferSocial = 5,
    kOfferShareVideo = 6,
    kOfferArtwork = 7,
};

// Action slots; the slot is also the code analytics receive.
enum ResultActionSlot : int {
    kSlotGift = 0,
    kSlotDraw = 1,
    kSlotVideo = 2,
    kSlotRate = 6,
    kSlotSocial = 7,
    kSlotShareVideo = 8,
    kSlotArtwork = 9,
};
inline constexpr int kResultActionSlots = 10;
inline constexpr int kVideoRewardCoins = 25;

// Centre and side states.
inline constexpr int kStateButton = 0; // the centre shows its button
inline constexpr int kStateLabel = 1;  // a side shows its label
inline constexpr int kStateInfo = 2;   // the element shows its information text

// Where the last offer was taken.
inline constexpr int kSideMain = 0;
inline constexpr int kSideLeft = 1;
inline constexpr int kSideRight = 2;

class ResultMainLayer : public engine::Layer {
public:
    using Action = std::function<void()>;

    static engine::RefPtr<ResultMainLayer> create() { return engine::createWithInit<ResultMainLayer>(); }
    bool init() override;

    // The offer of this result, from the record and the bridge (end of the run).
    void setMainResultType();
    void setMainResultTypeForFirstTimeUser(int step);
    void setMainResultTypeForExpUser();
    // Shows `type` (a ResultType) whatever the rules would choose, the record untouched: for tools
    // that must show one offer. Other values are ignored.
    void setResultType(int type);
    // Every result screen of the process offers `type` (a ResultType), the rules' choice skipped,
    // for looking at one offer (the command line's --offer); -1 lets the rules choose again.
    static void setForcedResultType(int type);
    static int getForcedResultType();

    void setAction(int slot, Action action);
    void setWorldResetCallback(Action callback) { worldResetCallback = std::move(callback); }
    void setBaseY(float y) { baseY = y; }

    // Lays the panel out over a button row at `buttonRowY` for the chosen type.
    void initMainLayer(float buttonRowY);
    void setLayerVisible(bool visible);
    void enableTouch(bool enable);
    void startIntroAction();
    void restartIntroAction();
    // After an action: the offer turns into its follow-up.
    void updateMainLayer(bool refresh);

    // The type operations, by result type; `withCentre` sets the centre up too (Gift2, Video2).
    void setAsResultTypeGift1(bool withCentre);
    void setAsResultTypeGift2(bool withCentre);
    void setAsResultTypeDraw1(bool withCentre);
    void setAsResultTypeDraw2(bool withCentre);
    void setAsResultTypeVideo1(bool withCentre);
    void setAsResultTypeVideo2(bool withCentre);
    void setAsResultTypeRate(bool withCentre);
    void setAsResultTypeFacebook(bool withCentre);
    void setAsResultTypeShare(bool withCentre);
    void setAsResultTypeArtwork(bool withCentre);

    void setCenterUI(int kind);
    void setLeftUI(int kind);
    void setRightUI(int kind);
    void setMainButton(int kind);
    void showRestTimeInfo(int hours, int minutes);
    void showRestTimeInfoToLeft(int hours, int minutes);
    void showRestTimeInfoToRight(int hours, int minutes);
    void showRestCoinInfo(int missing);
    void showRestCoinInfoToLeft();
    void showRestCoinInfoToRight();
    void showEarnedCoinInfo();
    void showEarnedCoinInfoToRight();
    void setLeftButtonLabel();
    void setRightButtonLabel();
    void addBonusTooltipToMainButton(engine::Size buttonSize, int amount);
    void addBonusTooltipToRightBottom(engine::Size iconSize, int amount);
    void setMainButtonAction();
    void setLeftIconAction();
    void setRightIconAction();
    void btnCallback(engine::Node* sender);
    void selectedLeft();
    void selectedRight();

    // State, for the hub, the play scene, the autoplayer and tests.
    int getResultType() const { return resultType; }
    bool hasSidePanel() const { return sidePanel; }
    float getBaseY() const { return baseY; }
    float getButtonRowY() const { return buttonRowY; }
    int getCenterState() const { return centerState; }
    int getLeftState() const { return leftState; }
    int getRightState() const { return rightState; }
    int getLastSide() const { return lastSide; }
    bool isVideoChosenFromSide() const { return videoChosenFromSide; }
    bool isIntroRunning() const;

    engine::Node* getBody() const { return body; }
    engine::Sprite* getCenterIcon() const { return centerIcon; }
    MenuItemImageButton* getMainButton() const { return mainButton; }
    engine::Label* getCenterTitle() const { return centerTitle; }
    engine::Label* getCenterDetail() const { return centerDetail; }
    GraySprite* getLeftIcon() const { return leftIcon; }
    GraySprite* getRightIcon() const { return rightIcon; }
    engine::Label* getLeftLabel() const { return leftLabel; }
    engine::Label* getRightLabel() const { return rightLabel; }
    engine::Label* getLeftDetail() const { return leftDetail; }
    engine::Label* getRightDetail() const { return rightDetail; }
    engine::Node* getSocialNotice() const { return socialNotice; }

    // The design point a finger would tap to take an offer of `kind` (gift, draw or video) now: the
    // main button when it shows that offer, else a coloured side icon of it. False when there is
    // none to take, its action is unset, or the intro is still popping things in.
    bool getOfferPoint(int kind, engine::Vec2& at) const;

protected:
    ~ResultMainLayer() override;

private:
    enum class TouchedSide { None, Left, Right };

    void applyType(bool withCentre);
    void turnIntoDraw1();
    void turnIntoSidePanelType(int type);
    void refreshGift2();
    void refreshDraw1();
    void refreshDraw2();
    void refreshVideo2();
    void refreshDrawSide(bool left);
    void refreshGiftSide(bool left);
    void refreshVideoSide();
    void setSideColored(GraySprite* icon, bool colored);
    void resetSideLabel(bool left);
    void addCenterIcon(int kind);
    void addSocialExtras();
    void showCenterInfo(const std::string& title, float titleSize, const std::string& detail,
                        float detailSize, float titleY, float detailY);
    void showSideInfo(bool left, const std::string& title, const std::string& detail, float detailSize,
                      float raise);
    void hideCenterInfo();
    engine::Label* makeLabel(const std::string& text, float size, engine::Vec2 anchor);
    void popIn(engine::Node* node, float restScale);
    void popCentre();
    void popSide(bool left);
    float sideTextScale(const engine::Label* label) const;
    float noticeWidth() const;
    float centreTextScale(const engine::Label* label) const;
    void popBody();
    void hideAll();
    bool touchBegan(engine::Vec2 at);
    void touchMoved(engine::Vec2 at);
    void touchEnded(engine::Vec2 at);
    bool isOver(GraySprite* icon, engine::Vec2 at) const;
    bool isGiftReady(int& hours, int& minutes) const;
    static bool isVideoAvailable();
    static int coins();

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;

    int resultType = kResultGift1;
    bool sidePanel = false;
    float baseY = 0;
    float buttonRowY = 0;
    float labelRowY = 0;
    float s = 1;
    float sideScale = 0.5f;
    float pressedSideScale = 0.6f;
    int centerState = kStateButton;
    int leftState = kStateLabel;
    int rightState = kStateLabel;
    int lastSide = kSideMain;
    TouchedSide touchedSide = TouchedSide::None;
    bool videoChosenFromSide = false;
    bool sideVideoRewarded = false; // the right side's video has paid its reward

    Action worldResetCallback;
    std::array<Action, kResultActionSlots> actions;

    engine::Node* body = nullptr;
    engine::Sprite* centerIcon = nullptr;
    engine::Menu* mainMenu = nullptr;
    MenuItemImageButton* mainButton = nullptr;
    engine::Label* centerTitle = nullptr;
    engine::Label* centerDetail = nullptr;
    GraySprite* leftIcon = nullptr;
    GraySprite* rightIcon = nullptr;
    engine::Label* leftLabel = nullptr;
    engine::Label* rightLabel = nullptr;
    engine::Label* leftDetail = nullptr;
    engine::Label* rightDetail = nullptr;
    engine::Node* socialNotice = nullptr;

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};

} // namespace gillwick
