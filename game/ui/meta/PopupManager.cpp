/*
 * Keeps hidden-skin popups as children of one container, tagged by their place in the queue, and
 * steps through them with currentIndex. That index names the popup to show next, so the one on
 * screen has the tag just below it. showNextPopup() drives everything: it removes the popup
 * showing, starts the next, and after the last clears the dim layer and reports completion.
 */
#include "game/ui/meta/PopupManager.h"

#include "game/play/SkeletonHolder.h"
#include "game/services/Confetti.h"
#include "game/services/SoundManager.h"
#include "game/ui/meta/HiddenskinPopup.h"

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace gillwick {

namespace {
constexpr int kConfettiDepth = 100;
constexpr float kConfettiHeight = 1.2f; // of the visible height: above the screen
} // namespace

bool PopupManager::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = visibleSize / 2;
    visibleOrigin = director->getVisibleOrigin();
    currentIndex = 0;
    auto box = engine::Node::create();
    addChild(box, kContainerDepth);
    container = box.get();
    if (auto light = engine::SkeletonAnimation::createWithData(
            SkeletonHolder::getInstance()->getRoundLightSkeleton())) {
        light->setPosition(engine::Vec2(halfSize.width, halfSize.height) + visibleOrigin);
        light->setVisible(false);
        addChild(light, kContainerDepth);
        lightBurst = light.get();
    }
    return true;
}

HiddenskinPopup* PopupManager::getPopup(int tag) const
{
    return container ? dynamic_cast<HiddenskinPopup*>(container->getChildByTag(tag)) : nullptr;
}

void PopupManager::pushPopup(engine::Borrowed<HiddenskinPopup> popup)
{
    if (!popup || !container) return;
    // The child count serves as the next tag, which matches the queue only while nothing has been
    // removed. Push all popups before the first showNextPopup().
    const int n = static_cast<int>(container->getChildrenCount());
    if (n == 0 && !dimLayer) {
        auto dim = engine::LayerColor::create(kDim);
        addChild(dim, kDimDepth);
        dimLayer = dim.get();
    }
    popup->setVisible(false);
    container->addChild(popup.get(), 0, n);
}

void PopupManager::showCurrentPopup()
{
    if (HiddenskinPopup* popup = getPopup(currentIndex)) {
        popup->startIntro();
        if (lightBurst) {
            // The burst is hidden from init() until the first popup and is restarted for each one,
            // playing once without looping.
            lightBurst->setVisible(true);
            lightBurst->setAnimation(0, "animation", false);
        }
        const engine::Vec2 above =
            engine::Vec2(halfSize.width, visibleSize.height * kConfettiHeight) + visibleOrigin;
        addConfetti(this, kPopperConfetti, kConfettiDepth, &above, true);
        SoundManager::getInstance()->playSoundEffect(kSoundDrawBallOpen);
        SoundManager::getInstance()->playSoundEffect(kSoundFanfareNew);
    }
    // Advances even when no popup had this tag, so removePrevPopup() must run before this method,
    // not after it.
    ++currentIndex;
}

void PopupManager::removePrevPopup()
{
    const int previous = currentIndex - 1;
    if (previous < 0 || !container) return;
    if (engine::Node* popup = container->getChildByTag(previous)) popup->removeFromParent();
}

void PopupManager::showNextPopup()
{
    if (!container) return;
    engine::RefPtr<PopupManager> keep(this); // the completion may replace the whole scene
    const int n = static_cast<int>(container->getChildrenCount());
    // With two popups, the first call shows tag 0; the second finds two children, removes tag 0
    // and shows tag 1; the third finds one child, removes tag 1 and completes. An empty queue does
    // nothing, and the completion callback does not run.
    if (currentIndex == 0 && currentIndex < n) {
        showCurrentPopup();
    } else if (n > 1) {
        removePrevPopup();
        showCurrentPopup();
    } else if (n == 1) {
        removePrevPopup();
        if (dimLayer) dimLayer->removeFromParent();
        dimLayer = nullptr;
        if (completionCallback) {
            // Runs a copy, so the callback may set another completion callback without destroying
            // the function being executed.
            Callback done = completionCallback;
            done();
        }
    }
}

} // namespace gillwick
