// Touchable items inside a Menu. The menu selects the item under the finger, unselects it when
// the finger leaves, and activates it (calling its callback with the item as sender) when the
// finger lifts over it.
#pragma once

#include "engine/scene/Sprite.h"

#include <functional>

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static RefPtr<MenuItem> create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // True when the design point lies on the item (items may answer in a larger area).
    virtual bool hitTest(Vec2 worldPoint) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows one of three images by state: normal, selected, disabled (each optional but normal).
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Borrowed<Node> normal, Borrowed<Node> selected, Callback callback);
    static RefPtr<MenuItemSprite> create(Borrowed<Node> normal, Borrowed<Node> selected,
                                         Borrowed<Node> disabled, Callback callback);
    bool initWithNormalSprite(Borrowed<Node> normal, Borrowed<Node> selected, Borrowed<Node> disabled,
                              Callback callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    void setNormalImage(Borrowed<Node> image);
    void setSelectedImage(Borrowed<Node> image);
    void setDisabledImage(Borrowed<Node> image);

protected:
    void updateImagesVisibility();

private:
    void replaceImage(RefPtr<Node>& slot, Node* image, int zOrder);

    // Children of this item, held: the game may remove an item's children behind its back.
    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

// A MenuItemSprite made from image files or sprite-frame names.
class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        Callback callback);
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Callback callback);

    // A sprite from a frame of the cache, else from a file.
    static RefPtr<Sprite> spriteFor(const std::string& name);
};

} // namespace engine
