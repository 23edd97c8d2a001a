// A button of one image that grows to 1.2 times its size while pressed and shrinks back when
// released (0.1 s each way). A press during the shrink grows from the current scale towards 1.2
// times the scale remembered at the first press. A disabled item neither grows nor shrinks.
//
// It answers touches in its own box scaled by the touch-area factor around its anchor (a pause
// button answers in a box three times its size).
#pragma once

#include "engine/scene/MenuItem.h"

#include <string>

namespace gillwick {

class MenuItemSameImage : public engine::MenuItemSprite {
public:
    using Callback = engine::MenuItem::Callback;
    // The zoom runs under this one tag, so a new press or release replaces the running one.
    static constexpr int kZoomActionTag = 0x5A3E;
    static constexpr float kZoomFactor = 1.2f;
    static constexpr float kZoomSeconds = 0.1f;

    // The normal image is a frame of the sprite-frame cache or, failing that, an image file; the
    // others are frames (empty names: none). Null when the normal image cannot be found.
    static engine::RefPtr<MenuItemSameImage> create(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled, Callback callback);
    static engine::RefPtr<MenuItemSameImage> create(const std::string& normal);
    static engine::RefPtr<MenuItemSameImage> create(const std::string& normal, const std::string& selected);
    static engine::RefPtr<MenuItemSameImage> create(const std::string& normal, Callback callback);
    static engine::RefPtr<MenuItemSameImage> create(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled);
    static engine::RefPtr<MenuItemSameImage> create(const std::string& normal, const std::string& selected,
                                                    Callback callback);

    void selected() override;
    void unselected() override;

    void setTouchAreaFactor(float factor) { touchAreaFactor_ = factor; }
    float getTouchAreaFactor() const { return touchAreaFactor_; }
    // The touch rectangle in the parent's space: position - size x anchor x factor, size x factor.
    engine::Rect rect() const;
    bool hitTest(engine::Vec2 worldPoint) const override;

protected:
    MenuItemSameImage() = default;

private:
    float rememberedScale_ = 1.0f;
    float touchAreaFactor_ = 1.0f;
};

} // namespace gillwick
