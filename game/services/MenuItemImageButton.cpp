/*
 * Moves the registered nodes down when the item is pressed and puts them back when it is released.
 * The press records each node's height and the release restores it, so a release has to come
 * between two presses.
 */
#include "game/services/MenuItemImageButton.h"

namespace gillwick {

engine::RefPtr<MenuItemImageButton> MenuItemImageButton::create()
{
    auto item = engine::RefPtr<MenuItemImageButton>::adopt(new MenuItemImageButton());
    return item->init() ? item : nullptr;
}

bool MenuItemImageButton::init()
{
    if (!initWithCallback(nullptr)) return false;
    // With both cascades on, a tint or fade of the button reaches its images and decorations as
    // well.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemImageButton::setDecorations(engine::Node* first, engine::Node* second, engine::Node* third)
{
    decorations_ = {engine::RefPtr<engine::Node>(first), engine::RefPtr<engine::Node>(second),
                    engine::RefPtr<engine::Node>(third)};
}

engine::Node* MenuItemImageButton::getDecoration(int index) const
{
    return index >= 0 && index < kMaxDecorations ? decorations_[static_cast<std::size_t>(index)].get()
                                                 : nullptr;
}

void MenuItemImageButton::selected()
{
    engine::MenuItemImage::selected();
    pressed_ = true;
    for (std::size_t i = 0; i < decorations_.size(); ++i) {
        if (!decorations_[i]) continue;
        // The height is read at each press, not at registration, so a node the screen has moved
        // meanwhile returns to its new place: from 40 it sinks to 37 and comes back to 40.
        restingY_[i] = decorations_[i]->getPositionY();
        decorations_[i]->setPositionY(restingY_[i] - kPressDepth);
    }
}

void MenuItemImageButton::unselected()
{
    engine::MenuItemImage::unselected();
    if (!pressed_) return;
    pressed_ = false;
    for (std::size_t i = 0; i < decorations_.size(); ++i) {
        if (decorations_[i]) decorations_[i]->setPositionY(restingY_[i]);
    }
}

} // namespace gillwick
