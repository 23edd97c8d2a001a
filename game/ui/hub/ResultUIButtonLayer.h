// The row of buttons at the bottom of the result screen: options, leaderboard, replay and share,
// and above share a fifth button that shares the run video when the player chooses to share and
// the run could be recorded. The buttons wait below the screen and drop in with a bounce at random
// moments; when the last has landed the all-arrived action runs, once.
//
// The layer only lays out the buttons and calls the actions its owner (the hub) gives it; an
// unset action is never called.
#pragma once

#include "engine/scene/Scene.h"

#include <array>
#include <functional>

namespace engine {
class Menu;
class MenuItem;
} // namespace engine

namespace gillwick {

class MenuItemImageButton;

class ResultUIButtonLayer : public engine::Layer {
public:
    using ItemAction = std::function<void(engine::Node* item)>;
    using Action = std::function<void()>;

    // The share item's tags: plain, after the run video was offered; the share-video item's.
    static constexpr int kSharePlain = 0;
    static constexpr int kShareOffered = 2;
    static constexpr int kShareVideo = 3;
    static constexpr int kButtonCount = 4;
    static constexpr float kGap = 9;

    static engine::RefPtr<ResultUIButtonLayer> create()
    {
        return engine::createWithInit<ResultUIButtonLayer>();
    }
    bool init() override;

    void initMainLayerWithCallbacks(ItemAction options, ItemAction leaderboard, ItemAction replay,
                                    Action shareScore, Action shareVideo, Action allArrived);
    // Starts the drop-in; the buttons come down once per result screen, so a second call does
    // nothing.
    void showButtons();
    void btnCallback(engine::Node* item);

    // The share button back to its plain state, the share-video button hidden.
    void resetShareButton();
    // The run video is no longer offered (the vending machine was opened): share shares the score.
    void withdrawRunVideo();

    float getRowY() const { return rowY; }
    // 1 where the row fits the screen's width, less on narrower screens.
    float getRowScale() const { return rowScale; }
    int getArrivedCount() const { return arrived; }
    bool haveAllArrived() const { return arrived >= kButtonCount; }
    bool isRunVideoWithdrawn() const { return runVideoWithdrawn; }
    // Options, leaderboard, replay, share, left to right; null where the images are missing.
    engine::Menu* getButtonMenu(int i) const { return menus[static_cast<std::size_t>(i)]; }
    MenuItemImageButton* getButton(int i) const { return buttons[static_cast<std::size_t>(i)]; }
    engine::Menu* getShareVideoMenu() const { return shareVideoMenu; }
    MenuItemImageButton* getShareVideoButton() const { return shareVideoButton; }
    // The design point of a button once it has landed, for the autoplayer; false before.
    bool getLandedButtonPoint(int i, engine::Vec2& at) const;

    static constexpr int kOptions = 0;
    static constexpr int kLeaderboard = 1;
    static constexpr int kReplay = 2;
    static constexpr int kShare = 3;

private:
    void buttonArrived();

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;

    std::array<engine::Menu*, kButtonCount> menus{};
    std::array<MenuItemImageButton*, kButtonCount> buttons{};
    std::array<float, kButtonCount> restX{};
    engine::Menu* shareVideoMenu = nullptr;
    MenuItemImageButton* shareVideoButton = nullptr;
    float rowY = 0;
    float rowScale = 1;
    int arrived = 0;
    bool dropStarted = false;
    bool runVideoWithdrawn = false;

    Action shareScoreAction;
    Action shareVideoAction;
    Action allArrivedAction;
};

} // namespace gillwick
