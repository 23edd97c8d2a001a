/*
 * Routes touches to the menu's items through one touch listener and lays the items out in a row or
 * column. A touch that begins on an item is tracked by touchId_ and tracking_; moves change which
 * item is selected, and the end of the touch releases the selection and then activates the item.
 * Every path that ends a press goes through releaseSelection(), so the item and the tracking state
 * are reset together. The listener is created in initWithArray(), which must succeed before the
 * menu enters a scene.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Menu> Menu::create()
{
    return createWithArray({});
}

RefPtr<Menu> Menu::create(std::initializer_list<Borrowed<MenuItem>> items)
{
    return createWithArray(std::vector<MenuItem*>(items.begin(), items.end()));
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto menu = RefPtr<Menu>::adopt(new Menu());
    return menu->initWithArray(items) ? menu : nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    // Items are placed relative to the menu's centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // With a size of zero the menu's origin is the centre of the window, so an item at (0, 0)
    // appears in the middle.
    setContentSize({0, 0});
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z and lie above earlier ones, and itemForTouch() finds them
        // first. Null entries use up no z value.
        if (item) addChild(item, z++);
    }
    setCascadeOpacityEnabled(true);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The listener goes with the menu (onExit, cleanup, destructor), so `this` outlives its calls.
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // A touch that ended while the menu was paused never reached it: it is over all the same.
        if (tracking_ && !Director::getInstance()->getEventDispatcher().hasClaim(listener_.get(), touchId_))
            releaseSelection();
        // Returning false leaves the touch unclaimed. A second finger is refused while the first
        // is tracked.
        if (!enabled_ || !isVisible() || !isRunning() || isPaused() || tracking_) return false;
        // isVisible() on the menu is its own flag, so a hidden ancestor has to be looked for up
        // the tree.
        for (Node* p = getParent(); p; p = p->getParent()) {
            if (!p->isVisible()) return false;
        }
        MenuItem* item = itemForTouch(touch->getLocation());
        if (!item) return false;
        tracking_ = true;
        touchId_ = touch->getId();
        selectedItem_ = RefPtr<MenuItem>(item);
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (!tracking_) return;
        MenuItem* current = itemForTouch(touch->getLocation());
        // Holds also when both are null, while the finger stays off the items. The touch remains
        // tracked then, and sliding back onto an item selects it again.
        if (current == selectedItem_.get()) return;
        // The new selection is stored before either item is told, and the old item is held by a
        // local reference, so an item removed by these calls stays alive until they return.
        RefPtr<MenuItem> previous = std::move(selectedItem_);
        selectedItem_ = RefPtr<MenuItem>(current);
        if (previous) previous->unselected();
        if (selectedItem_) selectedItem_->selected();
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        // The press is released before the callback runs, so a callback that changes the menu
        // finds no touch being tracked. No new hit test is made: the item is the one selected by
        // the last move.
        RefPtr<MenuItem> item = releaseSelection();
        if (item && item->getParent() == this) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) { releaseSelection(); };
    return true;
}

Menu::~Menu()
{
    unregisterListener();
}

MenuItem* Menu::getSelectedItem() const
{
    return selectedItem_ && selectedItem_->getParent() == this ? selectedItem_.get() : nullptr;
}

// The state is cleared before unselected() is called, so code run by that call already sees the
// press as over. It does nothing harmful when no item is pressed and then returns null.
RefPtr<MenuItem> Menu::releaseSelection()
{
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (item) item->unselected();
    return item;
}

// Removes the listener before adding it, so a change of priority replaces the old registration
// instead of adding a second one. Zero selects the scene graph's order.
void Menu::registerListener()
{
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher.removeEventListener(listener_);
    if (touchPriority_ == 0) {
        dispatcher.addEventListenerWithSceneGraphPriority(listener_, this);
    } else {
        dispatcher.addEventListenerWithFixedPriority(listener_, touchPriority_);
    }
}

void Menu::unregisterListener()
{
    // The listener is null if the menu is destroyed before initWithArray() has created it.
    if (listener_) Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
}

void Menu::setTouchPriority(int priority)
{
    touchPriority_ = priority;
    if (isRunning()) {
        registerListener();
    } else {
        unregisterListener(); // registered afresh, with this priority, when the menu enters
    }
}

void Menu::onEnter()
{
    Layer::onEnter();
    // A listener in scene-graph order stays registered through onExit(), so entering again must
    // not register it a second time.
    if (!listener_->isRegistered()) registerListener();
}

void Menu::onExit()
{
    // Lets go of a pressed item now, so it does not look pressed when the menu enters again.
    releaseSelection();
    // A fixed-priority listener is bound to no node: nothing else would stop it.
    if (touchPriority_ != 0) unregisterListener();
    Layer::onExit();
}

// Returns the first hit in reverse child order, or null. Children that are not menu items are
// passed over, as are hidden and disabled items.
MenuItem* Menu::itemForTouch(Vec2 location)
{
    const auto& children = getChildren();
    // Topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // An item scaled to nothing is hit nowhere, whatever area its own hit test covers.
        if (item && item->isVisible() && item->isEnabled() &&
            item->getNodeToWorldTransform().isInvertible() && item->hitTest(location))
            return item;
    }
    return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const auto& children = getChildren();
    // Starting at -padding cancels the padding added after the last item. Widths 40 and 60 with
    // padding 10 give 110, so x starts at -55 and the centres fall at -35 and 25.
    float width = -padding;
    for (Node* child : children)
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

// Places the first child at the top and works down, since y points up. Heights 20 and 30 with
// padding 10 total 60, and the centres fall at 20 and -15.
void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const auto& children = getChildren();
    float height = -padding;
    for (Node* child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        // The position given is the middle of the item's slot, which suits the centred anchor that
        // menu items start with.
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

} // namespace engine
