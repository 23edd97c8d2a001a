// A menu item that steps through states, each shown by a sub-item of its own: activating it moves
// to the next state (after the last, back to the first) and then calls its callback, so the
// callback reads the new state. Only the current sub-item is in the tree; the others are kept.
#pragma once

#include "engine/scene/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    // Null when no sub-item is given (null entries are skipped).
    static RefPtr<MenuItemToggle> createWithCallback(Callback callback,
                                                     std::initializer_list<Borrowed<MenuItem>> items);

    void addSubItem(Borrowed<MenuItem> item);
    // Shows state `index`; an index past the last state is ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;
    MenuItem* getSubItem(unsigned index) const;
    std::size_t getSubItemCount() const { return subItems_.size(); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    MenuItem* shown_ = nullptr; // the sub-item in the tree, one of subItems_
};

} // namespace engine
