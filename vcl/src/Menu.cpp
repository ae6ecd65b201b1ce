/*
 * A tree of menu items linked by parent pointers and item lists, where add and remove keep both
 * sides in step and notify the parent item.
 */
#include "vcl/Menu.h"

#include <algorithm>

#include "vcl/Application.h"

namespace vcl {

MenuItem::MenuItem(Component* owner) : Component(owner) {}

MenuItem::~MenuItem() {
    // Children are only detached, not deleted. Their parent_ is cleared directly, since remove
    // would change items_ during the loop.
    if (parent_) parent_->remove(this);
    for (MenuItem* item : items_) item->parent_ = nullptr;
}

void MenuItem::add(MenuItem* item) {
    // Adding an item again to the same parent moves it to the end.
    if (item->parent_) item->parent_->remove(item);
    item->parent_ = this;
    items_.push_back(item);
    notify(Property::Items);
}

void MenuItem::remove(MenuItem* item) {
    if (item->parent_ != this) return;
    std::erase(items_, item);
    item->parent_ = nullptr;
    notify(Property::Items);
}

void MenuItem::click() {
    if (onClick) onClick(this);
}

void MenuItem::userClick() {
    runUserAction(this, [this] {
        // One disabled or hidden ancestor blocks the click; click itself makes no such check.
        for (const MenuItem* item = this; item; item = item->parent_)
            if (!item->enabled_ || !item->visible_) return;
        click();
    });
}

MainMenu::MainMenu(Component* owner) : Component(owner), root_(new MenuItem(this)) {}

}  // namespace vcl
