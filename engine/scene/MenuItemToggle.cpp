/*
 * Keeps a list of sub-items and shows one at a time as the toggle's child. setSelectedIndex() does
 * the switching: it swaps the child and fits the toggle to it. activate() steps the index and then
 * runs the callback, while selection and enabling are passed on to the sub-items. The list owns
 * the sub-items, which keeps the plain pointer shown_ valid while another one is displayed.
 */
#include "engine/scene/MenuItemToggle.h"

namespace engine {

RefPtr<MenuItemToggle> MenuItemToggle::createWithCallback(Callback callback,
                                                          std::initializer_list<Borrowed<MenuItem>> items)
{
    auto toggle = RefPtr<MenuItemToggle>::adopt(new MenuItemToggle());
    if (!toggle->initWithCallback(std::move(callback))) return nullptr;
    for (const auto& item : items)
        toggle->addSubItem(item);
    if (toggle->subItems_.empty()) return nullptr;
    toggle->setCascadeColorEnabled(true);
    toggle->setCascadeOpacityEnabled(true);
    // Nothing is shown yet at this point, so this call adds the first sub-item to the tree and
    // gives the toggle its size.
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::addSubItem(Borrowed<MenuItem> item)
{
    if (item) subItems_.emplace_back(item.get());
}

MenuItem* MenuItemToggle::getSubItem(unsigned index) const
{
    return index < subItems_.size() ? subItems_[index].get() : nullptr;
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return getSubItem(selectedIndex_);
}

// Shows a state without calling the callback. For the state already shown, it still refreshes the
// size, position and enabled flag.
void MenuItemToggle::setSelectedIndex(unsigned index)
{
    MenuItem* next = getSubItem(index);
    if (!next) return;
    selectedIndex_ = index;
    if (next != shown_) {
        if (shown_) {
            // Unselected before it leaves, so that it does not look pressed when its turn comes
            // again.
            if (shown_->isSelected()) shown_->unselected();
            removeChild(shown_, false);
        }
        shown_ = next;
        addChild(next);
    }
    // The toggle is as large as its current state, which fills it exactly whatever its anchor.
    const Size size = next->getContentSize();
    setContentSize(size);
    const Vec2 anchor = next->getAnchorPoint();
    // Puts the sub-item's lower left corner on the toggle's origin: a size of 100 by 40 with a
    // centred anchor gives (50, 20).
    next->setPosition(size.width * anchor.x, size.height * anchor.y);
    next->setEnabled(isEnabled());
}

void MenuItemToggle::activate()
{
    if (!isEnabled() || subItems_.empty()) return;
    RefPtr<MenuItemToggle> keep(this);
    // The remainder wraps the index: with three states, 2 becomes 3 % 3 = 0. The list was checked
    // above, so the divisor is not zero.
    setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (shown_) shown_->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (shown_) shown_->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Reaches the hidden sub-items as well as the shown one.
    for (const auto& item : subItems_)
        item->setEnabled(enabled);
}

} // namespace engine
