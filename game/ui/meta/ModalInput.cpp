/*
 * Creates its listeners on demand and afterwards only toggles them together with the dispatcher's
 * modal state. Handlers passed once a listener exists are ignored.
 */
#include "game/ui/meta/ModalInput.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace gillwick {

void ModalInput::enable(engine::Node* owner, KeyHandler onKey, std::function<void()> onTap)
{
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    // Without onTap no touch listener is made, and a later call that brings one can still add it.
    if (!touchListener_ && onTap) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(true);
        // Returning true claims the touch; otherwise onTouchEnded, and with it the tap, would not
        // follow.
        touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        touchListener_->onTouchEnded = [tap = std::move(onTap)](engine::Touch*, engine::Event*) { tap(); };
        events.addEventListenerWithSceneGraphPriority(touchListener_, owner);
    }
    if (!keyListener_) {
        keyListener_ = engine::EventListenerKeyboard::create();
        keyListener_->onKeyReleased = std::move(onKey);
        events.addEventListenerWithSceneGraphPriority(keyListener_, owner);
    }
    if (touchListener_) touchListener_->setEnabled(true);
    keyListener_->setEnabled(true);
    events.setModal(owner, true);
    owner_ = owner;
    enabled_ = true;
}

void ModalInput::disable()
{
    if (touchListener_) touchListener_->setEnabled(false);
    if (keyListener_) keyListener_->setEnabled(false);
    // owner_ is null until the first enable(), so disabling earlier does nothing harmful.
    if (owner_) engine::Director::getInstance()->getEventDispatcher().setModal(owner_, false);
    enabled_ = false;
}

} // namespace gillwick
