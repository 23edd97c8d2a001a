/*
 * Implements the touchable items: a plain one with a callback, one that shows a node for each
 * state, and one that builds those nodes from image names. State changes go to the base class
 * first, and updateImagesVisibility() then derives from the flags which image is shown. The three
 * image slots are filled through replaceImage(), which keeps the slots and the child list in step.
 * The normal image also sets the item's size, and with it the area that answers touches.
 */
#include "engine/scene/MenuItem.h"

#include "engine/render/SpriteFrameCache.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback)
{
    auto item = RefPtr<MenuItem>::adopt(new MenuItem());
    return item->initWithCallback(std::move(callback)) ? item : nullptr;
}

bool MenuItem::initWithCallback(Callback callback)
{
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

// Calls the callback with this item as sender. A disabled item, or one without a callback, does
// nothing.
void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may remove this item; keep it alive until the call returns.
    RefPtr<MenuItem> keep(this);
    // Calls a copy, because the callback may replace callback_ through setCallback(), which would
    // destroy the function object while it is running.
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::hitTest(Vec2 worldPoint) const
{
    // The test is made in the item's own space, so position, scale and rotation are taken into
    // account against an unscaled rectangle.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect({0, 0}, getContentSize()).containsPoint(local);
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Borrowed<Node> normal, Borrowed<Node> selected,
                                              Callback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Borrowed<Node> normal, Borrowed<Node> selected,
                                              Borrowed<Node> disabled, Callback callback)
{
    auto item = RefPtr<MenuItemSprite>::adopt(new MenuItemSprite());
    return item->initWithNormalSprite(normal, selected, disabled, std::move(callback)) ? item : nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Borrowed<Node> normal, Borrowed<Node> selected,
                                          Borrowed<Node> disabled, Callback callback)
{
    // The normal image is required because it is the fallback for the other two states and gives
    // the item its size.
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Puts image into slot and into the child list. A null image just empties the slot, and setting
// the same node again changes nothing.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image, int zOrder)
{
    if (slot.get() == image) return;
    // The old image may already have been removed or moved to another parent, so it is taken out
    // only while it is still a child here.
    if (slot && slot->getParent() == this) removeChild(slot, true);
    slot = RefPtr<Node>(image);
    if (image) {
        // Anchored at its lower left corner on the item's origin, so that the normal image covers
        // exactly the item's content rectangle.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, zOrder);
    }
}

void MenuItemSprite::setNormalImage(Borrowed<Node> image)
{
    replaceImage(normal_, image, 0);
    // Selected and disabled images leave the size alone, so the touch area does not change with
    // the state. Clearing the normal image keeps the last size.
    if (image) setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Borrowed<Node> image)
{
    replaceImage(selected_, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Borrowed<Node> image)
{
    replaceImage(disabled_, image, 0);
    updateImagesVisibility();
}

// Shows at most one image slot. Disabled beats selected, and a state without its own image falls
// back to the normal one: a disabled item with no disabled image looks normal.
void MenuItemSprite::updateImagesVisibility()
{
    bool enabled = isEnabled();
    bool showSelected = enabled && isSelected() && selected_;
    bool showDisabled = !enabled && disabled_;
    if (normal_) normal_->setVisible(!showSelected && !showDisabled);
    if (selected_) selected_->setVisible(showSelected);
    if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected()
{
    // The base call sets the flag that updateImagesVisibility() reads, so it has to come first.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Looks for the name among the cached sprite frames first and then treats it as a file. An empty
// name means no image and gives null.
RefPtr<Sprite> MenuItemImage::spriteFor(const std::string& name)
{
    if (name.empty()) return nullptr;
    if (SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            Callback callback)
{
    return create(normalImage, selectedImage, "", std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            const std::string& disabledImage, Callback callback)
{
    auto normal = spriteFor(normalImage);
    // Without a normal image there is no item. A missing selected or disabled image is accepted,
    // and the normal one then stands in for it.
    if (!normal) return nullptr;
    auto item = RefPtr<MenuItemImage>::adopt(new MenuItemImage());
    auto selected = spriteFor(selectedImage);
    auto disabled = spriteFor(disabledImage);
    if (!item->initWithNormalSprite(normal.get(), selected.get(), disabled.get(), std::move(callback)))
        return nullptr;
    return item;
}

} // namespace engine
