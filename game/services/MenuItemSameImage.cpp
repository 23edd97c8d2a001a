/*
 * Builds the button from sprite frames or an image file and animates its scale under one action
 * tag. The shorter create overloads all end in the four-argument one, where the null results come
 * from. selected() and unselected() share rememberedScale_: a press that finds no zoom running
 * stores it, and the release goes back to it. hitTest() asks rect(), which works from the content
 * size and not from the zoomed one.
 */
#include "game/services/MenuItemSameImage.h"

#include "engine/action/Actions.h"

namespace gillwick {

engine::RefPtr<MenuItemSameImage> MenuItemSameImage::create(const std::string& normal,
                                                            const std::string& selected,
                                                            const std::string& disabled, Callback callback)
{
    auto normalImage = engine::MenuItemImage::spriteFor(normal);
    if (!normalImage) return nullptr;
    auto selectedImage = selected.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(selected);
    auto disabledImage = disabled.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(disabled);
    auto item = engine::RefPtr<MenuItemSameImage>::adopt(new MenuItemSameImage());
    if (!item->initWithNormalSprite(normalImage, selectedImage, disabledImage, std::move(callback))) {
        return nullptr;
    }
    return item;
}

engine::RefPtr<MenuItemSameImage> MenuItemSameImage::create(const std::string& normal)
{
    return create(normal, "", "", nullptr);
}
engine::RefPtr<MenuItemSameImage> MenuItemSameImage::create(const std::string& normal,
                                                            const std::string& selected)
{
    return create(normal, selected, "", nullptr);
}
engine::RefPtr<MenuItemSameImage> MenuItemSameImage::create(const std::string& normal, Callback callback)
{
    return create(normal, "", "", std::move(callback));
}
engine::RefPtr<MenuItemSameImage>
MenuItemSameImage::create(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    return create(normal, selected, disabled, nullptr);
}
engine::RefPtr<MenuItemSameImage> MenuItemSameImage::create(const std::string& normal,
                                                            const std::string& selected, Callback callback)
{
    return create(normal, selected, "", std::move(callback));
}

void MenuItemSameImage::selected()
{
    if (!isEnabled()) return;
    engine::MenuItemSprite::selected();
    // A zoom still running means the scale is somewhere between its two ends, so the remembered
    // value is kept. Storing the scale at, say, 1.1 would make 1.1 the resting size and 1.32 the
    // pressed one.
    if (engine::Action* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    } else {
        rememberedScale_ = getScale();
    }
    auto zoom = engine::ScaleTo::create(kZoomSeconds, rememberedScale_ * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemSameImage::unselected()
{
    if (!isEnabled()) return;
    engine::MenuItemSprite::unselected();
    // The growing action has to go first, since two scale actions at once would both write the
    // scale.
    stopActionByTag(kZoomActionTag);
    auto zoom = engine::ScaleTo::create(kZoomSeconds, rememberedScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

engine::Rect MenuItemSameImage::rect() const
{
    // The content size leaves the scale out, so the box stays the same while the button grows.
    // With size 100 x 50, anchor 0.5, factor 3 and position (200, 100), the box starts at (50, 25)
    // and measures 300 x 150.
    const engine::Size& size = getContentSize();
    engine::Vec2 anchor = getAnchorPoint();
    engine::Vec2 position = getPosition();
    return {position.x - size.width * anchor.x * touchAreaFactor_,
            position.y - size.height * anchor.y * touchAreaFactor_, size.width * touchAreaFactor_,
            size.height * touchAreaFactor_};
}

bool MenuItemSameImage::hitTest(engine::Vec2 worldPoint) const
{
    engine::Node* parent = getParent();
    // rect() is in the parent's space, so the point is brought there first; an item without a
    // parent takes the world point as it is.
    engine::Vec2 local = parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
    return rect().containsPoint(local);
}

} // namespace gillwick
