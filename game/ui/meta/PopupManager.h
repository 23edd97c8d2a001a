// A queue of hidden-skin popups shown one after another over a dim layer, each with a light
// burst, confetti and a fanfare. Popups are pushed hidden; showNextPopup() shows the first, and
// each later call (a popup's play button) replaces the one showing by the next. After the last the
// dim layer goes and the completion callback runs. The manager itself stays, its queue empty.
#pragma once

#include "engine/scene/Scene.h"

#include <functional>

namespace engine {
class LayerColor;
class SkeletonAnimation;
} // namespace engine

namespace gillwick {

class HiddenskinPopup;

class PopupManager : public engine::Layer {
public:
    using Callback = std::function<void()>;
    static constexpr engine::Color4B kDim{0, 0, 0, 150};
    static constexpr int kDimDepth = 10;
    static constexpr int kContainerDepth = 100;

    static engine::RefPtr<PopupManager> create() { return engine::createWithInit<PopupManager>(); }
    bool init() override;

    // Adds `popup`, hidden, tagged with its place in the queue.
    void pushPopup(engine::Borrowed<HiddenskinPopup> popup);
    void showCurrentPopup();
    void showNextPopup();
    void removePrevPopup();

    void setCompletionCallback(Callback callback) { completionCallback = std::move(callback); }

    int getCurrentIndex() const { return currentIndex; }
    std::size_t getQueuedCount() const { return container ? container->getChildrenCount() : 0; }
    HiddenskinPopup* getPopup(int tag) const;
    engine::LayerColor* getDimLayer() const { return dimLayer; }
    engine::SkeletonAnimation* getLightBurst() const { return lightBurst; }

private:
    engine::Size visibleSize;
    engine::Size halfSize;
    engine::Vec2 visibleOrigin;
    int currentIndex = 0;
    engine::LayerColor* dimLayer = nullptr; // children
    engine::Node* container = nullptr;
    engine::SkeletonAnimation* lightBurst = nullptr;
    Callback completionCallback;
};

} // namespace gillwick
