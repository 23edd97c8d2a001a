// An image button whose decorations (an icon, a label, a coin price: up to three nodes the screen
// has added as children) sink by 3 points while it is pressed.
#pragma once

#include "engine/scene/MenuItem.h"

#include <array>

namespace gillwick {

class MenuItemImageButton : public engine::MenuItemImage {
public:
    static constexpr float kPressDepth = 3;
    static constexpr int kMaxDecorations = 3;

    // An item without images; set them with setNormalImage / setSelectedImage.
    static engine::RefPtr<MenuItemImageButton> create();
    bool init() override;

    // Null entries are allowed. The item keeps a reference, so a decoration removed by the screen
    // stays valid (it then moves harmlessly outside the tree).
    void setDecorations(engine::Node* first, engine::Node* second = nullptr, engine::Node* third = nullptr);
    engine::Node* getDecoration(int index) const;

    void selected() override;
    void unselected() override;

protected:
    MenuItemImageButton() = default;

private:
    std::array<engine::RefPtr<engine::Node>, kMaxDecorations> decorations_;
    std::array<float, kMaxDecorations> restingY_{};
    bool pressed_ = false; // a release without a press leaves the decorations where they are
};

} // namespace gillwick
