#pragma once

// The input of a screen laid over the others: while enabled the screen is the dispatcher's modal
// node (nothing outside it takes a touch or a key), and its keys go to the screen. The listeners are
// registered once, at the first enable, and only switched on and off after.

#include <functional>

#include "engine/base/Ref.h"
#include "engine/core/EventListener.h"

namespace engine {
class Node;
}

namespace gillwick {

class ModalInput {
public:
    using KeyHandler = std::function<void(engine::KeyCode, engine::Event*)>;

    // The handlers are taken at the first call and run for `owner` (which must own this): `onKey` for
    // every released key, `onTap` (optional) at a touch's end.
    void enable(engine::Node* owner, KeyHandler onKey, std::function<void()> onTap = {});
    void disable();
    bool isEnabled() const { return enabled_; }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    engine::Node* owner_ = nullptr; // owns this, so outlives it
    bool enabled_ = false;
};

} // namespace gillwick
