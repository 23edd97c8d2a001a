/*
 * Builds an image button from named sprite frames and switches its images between grey and colour.
 * Each create overload ends in the one with four arguments, which makes all the images before it
 * hands any to the item, so a missing frame gives null and not a button with a gap. The item keeps
 * a grey flag of its own beside those of the sprites, and setGrayed() and setColored() change both
 * together.
 */
#include "game/services/MenuItemAutoGray.h"

namespace gillwick {

namespace {

// A grey sprite of the named frame; `ok` turns false when a name is given but has no frame.
engine::RefPtr<GraySprite> graySprite(const std::string& name, bool& ok)
{
    // An empty name is no failure: it leaves `ok` alone, which is how the caller tells an image
    // not wanted from a frame not found.
    if (name.empty()) return nullptr;
    auto sprite = GraySprite::createWithSpriteFrameName(name);
    if (!sprite) ok = false;
    return sprite;
}

} // namespace

engine::RefPtr<MenuItemAutoGray> MenuItemAutoGray::create(const std::string& normal,
                                                          const std::string& selected,
                                                          const std::string& disabled, Callback callback)
{
    auto item = engine::RefPtr<MenuItemAutoGray>::adopt(new MenuItemAutoGray());
    // init() clears the grey flag, so it has to run before the flag is worked out from the images
    // below.
    if (!item->init()) return nullptr;
    bool ok = true;
    auto normalImage = graySprite(normal, ok);
    auto selectedImage = graySprite(selected, ok);
    auto disabledImage = graySprite(disabled, ok);
    // No call sets `ok` back to true, so this one check covers all three images.
    if (!ok) return nullptr;
    item->setCallback(std::move(callback));
    item->setNormalImage(normalImage);
    item->setSelectedImage(selectedImage);
    item->setDisabledImage(disabledImage);
    // Grey sprites start grey, and so does an item made of them.
    item->grayed_ = normalImage || selectedImage || disabledImage;
    return item;
}

engine::RefPtr<MenuItemAutoGray> MenuItemAutoGray::create()
{
    return create("", "", "", nullptr);
}
engine::RefPtr<MenuItemAutoGray> MenuItemAutoGray::create(const std::string& normal)
{
    return create(normal, "", "", nullptr);
}
engine::RefPtr<MenuItemAutoGray> MenuItemAutoGray::create(const std::string& normal,
                                                          const std::string& selected)
{
    return create(normal, selected, "", nullptr);
}
engine::RefPtr<MenuItemAutoGray> MenuItemAutoGray::create(const std::string& normal, Callback callback)
{
    return create(normal, "", "", std::move(callback));
}
engine::RefPtr<MenuItemAutoGray>
MenuItemAutoGray::create(const std::string& normal, const std::string& selected, const std::string& disabled)
{
    return create(normal, selected, disabled, nullptr);
}
engine::RefPtr<MenuItemAutoGray> MenuItemAutoGray::create(const std::string& normal,
                                                          const std::string& selected, Callback callback)
{
    return create(normal, selected, "", std::move(callback));
}

bool MenuItemAutoGray::init()
{
    grayed_ = false;
    return MenuItemImageButton::init();
}

void MenuItemAutoGray::setGrayed()
{
    grayed_ = true;
    for (engine::Node* image : {getNormalImage(), getSelectedImage()}) {
        // The cast passes over a missing image and over one that is not a GraySprite; the item's
        // own flag has changed even then.
        if (auto* gray = dynamic_cast<GraySprite*>(image)) gray->setGrayed();
    }
}

void MenuItemAutoGray::setColored()
{
    grayed_ = false;
    // The disabled image is not in the list, so it keeps the grey it was made with while the other
    // two take on their colours.
    for (engine::Node* image : {getNormalImage(), getSelectedImage()}) {
        if (auto* gray = dynamic_cast<GraySprite*>(image)) gray->setColored();
    }
}

} // namespace gillwick
