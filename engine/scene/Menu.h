// A layer of menu items that turns touches into item selection and activation. It claims a touch
// that begins on an enabled, visible item and swallows it, one touch at a time. An item removed
// while pressed is let go and not activated. The menu listens only while it runs and is not
// paused, whatever its touch priority; a press whose touch ended meanwhile is let go at the next
// touch.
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

    // The item under the tracked touch, while it is one of this menu's items.
    MenuItem* getSelectedItem() const;

protected:
    ~Menu() override;

private:
    MenuItem* itemForTouch(Vec2 location);
    void registerListener();
    void unregisterListener();
    // Ends the tracked touch; the item it pressed, if any, is unselected and handed back.
    RefPtr<MenuItem> releaseSelection();

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selectedItem_; // held: the game may remove it while the finger is down
    bool tracking_ = false;
    int touchId_ = 0; // the tracked touch
    bool enabled_ = true;
    int touchPriority_ = 0;
};

} // namespace engine
