// An image button (with sinking decorations) whose images are grey sprites, so that it can look
// disabled while it still answers: callers read isGrayed() in their callback (and, for example,
// play the not-working sound). Images are frames of the sprite-frame cache; empty names mean no
// image. An item made with images starts grey; one made without starts coloured.
#pragma once

#include "game/services/GraySprite.h"
#include "game/services/MenuItemImageButton.h"

#include <string>

namespace gillwick {

class MenuItemAutoGray : public MenuItemImageButton {
public:
    using Callback = engine::MenuItem::Callback;

    // Null when a named frame is missing.
    static engine::RefPtr<MenuItemAutoGray> create(const std::string& normal, const std::string& selected,
                                                   const std::string& disabled, Callback callback);
    static engine::RefPtr<MenuItemAutoGray> create();
    static engine::RefPtr<MenuItemAutoGray> create(const std::string& normal);
    static engine::RefPtr<MenuItemAutoGray> create(const std::string& normal, const std::string& selected);
    static engine::RefPtr<MenuItemAutoGray> create(const std::string& normal, Callback callback);
    static engine::RefPtr<MenuItemAutoGray> create(const std::string& normal, const std::string& selected,
                                                   const std::string& disabled);
    static engine::RefPtr<MenuItemAutoGray> create(const std::string& normal, const std::string& selected,
                                                   Callback callback);

    bool init() override;

    // The normal and selected images turn grey (losing their children) or back to colour.
    void setGrayed();
    void setColored();
    bool isGrayed() const { return grayed_; }

protected:
    MenuItemAutoGray() = default;

private:
    bool grayed_ = false;
};

} // namespace gillwick
