/*
 * Assembles a button from image files and gives an item a menu to live in. The normal image is the
 * one part a button cannot do without.
 */
#include "game/services/IconButton.h"

namespace gillwick {

engine::RefPtr<MenuItemImageButton> makeIconButton(const char* image, const char* pressedImage,
                                                   const char* icon, engine::MenuItem::Callback callback)
{
    auto button = MenuItemImageButton::create();
    auto normal = engine::MenuItemImage::spriteFor(image);
    if (!button || !normal) return nullptr;
    button->setNormalImage(normal);
    if (pressedImage) {
        if (auto pressed = engine::MenuItemImage::spriteFor(pressedImage)) button->setSelectedImage(pressed);
    }
    if (icon) {
        if (auto picture = engine::MenuItemImage::spriteFor(icon)) {
            // Half the button's size in each direction centres the icon: a button of 120 by 80
            // puts it at (60, 40).
            const engine::Size size = button->getContentSize();
            picture->setPosition(size.width / 2, size.height / 2);
            button->addChild(picture, 1);
            // Being a child only makes the icon follow the button; registering it as a decoration
            // makes it sink with a press.
            button->setDecorations(picture.get());
        }
    }
    button->setCallback(std::move(callback));
    return button;
}

engine::Menu* addInOwnMenu(engine::Node* parent, engine::MenuItem* item, int z)
{
    if (!parent || !item) return nullptr;
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    // The parent holds the menu from here on; the caller gets a plain pointer without a reference.
    return menu.get();
}

} // namespace gillwick
