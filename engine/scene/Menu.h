// A layer of menu items that turns touches into item selection and activation. It claims a touch
// that begins on an enabled, visible item and swallows it.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<Borrowed<MenuItem>> items);
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Claims touches with this priority instead of the scene graph's order (0 = scene graph).
    void setTouchPriority(int priority);

    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;

    MenuItem* getSelectedItem() const { return selectedItem_; }

private:
    MenuItem* itemForTouch(Vec2 location);
    void registerListener();

    RefPtr<EventListenerTouchOneByOne> listener_;
    MenuItem* selectedItem_ = nullptr; // a child item, valid while tracked
    bool enabled_ = true;
    int touchPriority_ = 0;
};

} // namespace engine
