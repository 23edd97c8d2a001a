// The tutorial: five pages of pictures and text that the player steps through with one button,
// with a close button at the top. It covers the screen and takes every touch while it is open.
// Closing it by any way (next past the last page, the close button, the back key) marks the
// tutorial as seen, calls the close callback and removes the layer.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>

namespace gillwick {

class MenuItemImageButton;
class MenuItemSameImage;

class TutorialLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void(TutorialLayer*, int)>;
    static constexpr int kPageCount = 5;
    static constexpr int kOverlayDepth = 10;

    static engine::RefPtr<TutorialLayer> create() { return engine::createWithInit<TutorialLayer>(); }
    bool init() override;
    void initMainLayer();

    // The next button: the next page, or closing after the last.
    void btnCallback(engine::Node* sender);
    void hideThis();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void setCloseCallback(CloseCallback callback) { closeCallback = std::move(callback); }

    bool isShown() const { return shown; }
    int getCurrentPage() const { return currentPage; }
    engine::Layer* getPage(int page) const;
    MenuItemImageButton* getNextButton() const { return nextButton; }
    MenuItemSameImage* getCloseButton() const { return closeButton; }

private:
    void setPage1();
    void setPage2();
    void setPage3();
    void setPage4();
    void setPage5();
    // The page's text, centred at the text height.
    void addScript(engine::Layer* page, const char* key, float maxWidth);
    // A picture of the page at `at` with `anchor`, scaled by the picture scale; null when missing.
    engine::Node* addPicture(engine::Layer* page, const char* file, engine::Vec2 at, engine::Vec2 anchor);
    // Two pictures, one standing above the centre line and one hanging below it (returned).
    engine::Node* addPicturePair(engine::Layer* page, const char* upper, const char* lower);

    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;
    bool shown = false;
    std::array<engine::Layer*, kPageCount> pages{}; // children
    engine::Layer* overlay = nullptr;
    float pictureScale = 1;
    int currentPage = 0;
    float textHeight = 0;
    CloseCallback closeCallback;
    MenuItemImageButton* nextButton = nullptr;
    MenuItemSameImage* closeButton = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};

} // namespace gillwick
