// The game's usual button: an image button with an icon centred on it, the icon sinking with the
// button while it is pressed (MenuItemImageButton), and a menu of its own to hold it.
#pragma once

#include "game/services/MenuItemImageButton.h"

#include "engine/scene/Menu.h"

namespace gillwick {

// Null when `image` is missing; a missing pressed image or icon is left out.
engine::RefPtr<MenuItemImageButton> makeIconButton(const char* image, const char* pressedImage,
                                                   const char* icon,
                                                   engine::MenuItem::Callback callback = nullptr);

// A menu at the origin holding `item` alone, added to `parent` at `z`; null when `item` is null.
engine::Menu* addInOwnMenu(engine::Node* parent, engine::MenuItem* item, int z);

} // namespace gillwick
