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
    setContentSize({0, 0});
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z++);
    }
    setCascadeOpacityEnabled(true);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!enabled_ || !isVisible() || selectedItem_) return false;
        for (Node* p = getParent(); p; p = p->getParent()) {
            if (!p->isVisible()) return false;
        }
        selectedItem_ = itemForTouch(touch->getLocation());
        if (!selectedItem_) return false;
        selectedItem_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        MenuItem* current = itemForTouch(touch->getLocation());
        if (current == selectedItem_) return;
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = current;
        if (selectedItem_) selectedItem_->selected();
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        RefPtr<MenuItem> item(selectedItem_);
        selectedItem_ = nullptr;
        if (item) {
            item->unselected();
            item->activate();
        }
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
    };
    return true;
}

void Menu::registerListener()
{
    auto& dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher.removeEventListener(listener_.get());
    if (touchPriority_ == 0) {
        dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
    } else {
        dispatcher.addEventListenerWithFixedPriority(listener_.get(), touchPriority_);
    }
}

void Menu::setTouchPriority(int priority)
{
    touchPriority_ = priority;
    if (isRunning()) registerListener();
}

void Menu::onEnter()
{
    Layer::onEnter();
    if (!listener_->isRegistered()) registerListener();
}

void Menu::onExit()
{
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Vec2 location)
{
    const auto& children = getChildren();
    // Topmost item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(location)) return item;
    }
    return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const auto& children = getChildren();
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

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const auto& children = getChildren();
    float height = -padding;
    for (Node* child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

} // namespace engine
