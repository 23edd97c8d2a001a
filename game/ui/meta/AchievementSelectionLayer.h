// The achievement screen: the close button, the back key and showing and hiding around the
// paged collection of achievements (PageViewlayer). The hub builds it once, hidden, and shows it
// from the title's poster button; its hide callback tells the hub it has closed.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace gillwick {

class MenuItemSameImage;
class PageViewlayer;

class AchievementSelectionLayer : public engine::Layer {
public:
    using HideCallback = std::function<void(AchievementSelectionLayer*)>;
    static constexpr float kPagesTouchLine = 300; // above the visible height: replaced by the pages
    static constexpr int kPageViewDepth = 100;

    static engine::RefPtr<AchievementSelectionLayer> create()
    {
        return engine::createWithInit<AchievementSelectionLayer>();
    }
    bool init() override;
    void initMainLayer();

    // Visible, shown, and the pages take touches.
    void showThis();
    // The button sound, the pages stop taking touches, the hide callback, then hidden.
    void hideThis();
    void setVisible(bool visible) override;
    bool isShown() const { return shown_; }
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void setHideCallback(HideCallback callback) { hideCallback_ = std::move(callback); }
    PageViewlayer* getPageView() const { return pageView_; }
    MenuItemSameImage* getCloseButton() const { return closeButton_; }

private:
    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    bool shown_ = false;
    HideCallback hideCallback_;
    engine::Layer* mainLayer_ = nullptr; // children
    PageViewlayer* pageView_ = nullptr;
    MenuItemSameImage* closeButton_ = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

} // namespace gillwick
