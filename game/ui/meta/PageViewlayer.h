// The paged collection of the achievement screen: the 31 achievements nine to a page on four
// pages that slide sideways under the finger. An unlocked achievement shows its poster's
// thumbnail in a coloured frame (with a pulsing "new" badge until its poster has been opened once)
// and opens its poster when tapped; a locked one shows an empty box with its row's decoration and
// opens a tooltip that tells how to earn it. Dots show the page, a counter how many are unlocked,
// and a button opens the game services' achievement screen.
//
// Slot positions are in the visible area (x and y from the visible origin) on the moving layer,
// which sits at the visible origin moved left by the pages passed. The pages are built once; an
// achievement unlocked later shows with the next screen.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"
#include "game/ui/meta/TooltipLayer.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Sprite;
class Touch;
} // namespace engine

namespace gillwick {

class PosterLayer;

class PageViewlayer : public engine::Layer {
public:
    using UpdateCallback = std::function<void(PageViewlayer*)>;
    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;
    static constexpr int kSlotsPerPage = kColumns * kRows;
    static constexpr int kPageCount = 4;
    static constexpr float kSlotPitch = 1.25f; // of a box, between slots
    static constexpr float kPageTurnSeconds = 0.25f;
    static constexpr float kSwipeToTurn = 0.1f;  // of the visible width
    static constexpr float kForwardReach = 0.5f; // of the visible width
    static constexpr float kEdgeResistance = 0.3f;
    static constexpr int kPosterDepth = 100;
    static constexpr int kTooltipDepth = 100;
    // Box tags: a locked slot is 1001..1031, an unlocked one 2001..2031; a new badge is n + 99.
    static constexpr int kLockedTag = 1000;
    static constexpr int kUnlockedTag = 2000;
    static constexpr int kBadgeTag = 99;

    static engine::RefPtr<PageViewlayer> create() { return engine::createWithInit<PageViewlayer>(); }
    bool init() override;

    void initLayersWithPosY(float y);
    void initMainLayer();
    void initMovingLayer(float y);
    void updatePages();

    // The centre of the slot of achievement `index` (0..30) in the moving layer's space.
    engine::Vec2 getAchievemenetIconPos(int index) const;
    // Dresses the slot of achievement number n (1..31) as unlocked around `box`; `frame` is the
    // box-shaped frame of sheet thumbnails.
    void unlockAchievement(engine::Sprite* box, engine::Sprite* frame, engine::Vec2 position, int number);
    void setSelectionMarker(engine::Vec2 position);
    void setCurrPage(int page);
    void finishPageMoving();

    // Registers the touch listener once; later calls resume it.
    void enableLayerTouch();
    void disableLayerTouch();
    void showGameCenterAchievement();
    void posterCloseCallback(engine::Node* sender);
    void tooltipCloseCallback();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void setUpdateCallback(UpdateCallback callback) { updateCallback_ = std::move(callback); }

    // Page arithmetic ------------------------------------------------------------------------------
    // The offset of position 0..8 on a page from its top-left slot's centre.
    static engine::Vec2 slotOffset(int position, engine::Size box);
    // "07/31": the unlocked count and the slot count, two digits each.
    static std::string counterText(int unlocked, int slots);
    // The page a released drag settles on.
    static int targetPage(int currentPage, int pageCount, float dragX, bool forward, float visibleWidth);
    // The page shown when the pages have moved `offsetX` from their start.
    static int pageAt(float offsetX, float pageWidth);

    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    int getUnlockedCount() const { return unlockedCount_; }
    float getTouchLine() const { return touchLine_; }
    float getPageWidth() const { return pageWidth_; }
    float getGridScale() const { return gridScale_; }
    bool isPosterOpen() const { return posterOpen_; }
    bool isForward() const { return forward_; }
    engine::Layer* getMovingLayer() const { return movingLayer_; }
    engine::Layer* getMainLayer() const { return mainLayer_; }
    engine::Label* getCounterLabel() const { return counterLabel_; }
    engine::Sprite* getSelectionMarker() const { return selectionMarker_; }
    engine::Sprite* getPageDot(int page) const;
    TooltipLayer* getOpenTooltip() const { return openTooltip_.get(); }
    PosterLayer* getOpenPoster() const { return openPoster_; }
    engine::Node* getGameCenterButton() const { return gameCenterButton_; }
    // The box of the slot of achievement `index`, or null.
    engine::Sprite* getSlotBox(int index) const;

private:
    void openPoster(int number);
    void openTooltip(int number);
    void settleOn(int page);
    // Where the moving layer rests to show `page`, in this layer's space.
    engine::Vec2 restPosition(int page) const;
    void closeOpenTooltip();

    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    bool posterOpen_ = false;
    engine::Layer* mainLayer_ = nullptr; // children
    engine::Layer* movingLayer_ = nullptr;
    engine::Label* counterLabel_ = nullptr;
    engine::Node* gameCenterButton_ = nullptr;
    float touchLine_ = 0;
    float touchCeiling_ = 0;
    float gridScale_ = 1; // of the moving layer: the grid's fit to the visible area
    int columns_ = kColumns;
    int rows_ = kRows;
    int currentPage_ = 0;
    int pageCount_ = kPageCount;
    int slotsPerPage_ = kSlotsPerPage;
    int unlockedCount_ = 0;
    UpdateCallback updateCallback_;
    engine::Vec2 touchStart_;
    engine::Vec2 lastTouch_;
    bool forward_ = false;
    bool moved_ = false;
    float pageWidth_ = 0;
    engine::Size boxSize_;
    engine::Sprite* selectionMarker_ = nullptr; // a child of the moving layer
    // Held: the tooltip takes itself away, and the pages remove it at the next touch.
    engine::RefPtr<TooltipLayer> openTooltip_;
    PosterLayer* openPoster_ = nullptr; // a child while open; forgotten when it closes
    bool startedOnSlot_ = false;
    int settlingOn_ = 0;       // the page the last turn went to
    int interruptedTurn_ = -1; // the page of a turn the current touch stopped half way, or -1
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

} // namespace gillwick
