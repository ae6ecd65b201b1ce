#pragma once
// Menus: a main menu holds a tree of menu items (MainMenu::items() is the invisible root).
// A user's click on an item runs its OnClick when the item and all items above it are enabled
// and visible.
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Events.h"

namespace vcl {

class MenuItem : public Component {
public:
    explicit MenuItem(Component* owner);
    ~MenuItem() override;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { setProperty(caption_, std::move(caption), Property::Text); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { setProperty(enabled_, enabled, Property::Enabled); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { setProperty(visible_, visible, Property::Visible); }

    MenuItem* parentItem() const { return parent_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    // Places an item (taken from its previous parent) at the end of this item's submenu.
    void add(MenuItem* item);
    void remove(MenuItem* item);

    NotifyEvent onClick;
    // Runs OnClick (code level: exceptions pass).
    void click();
    void userClick();

private:
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

class MainMenu : public Component {
public:
    explicit MainMenu(Component* owner);
    // The root whose items are the menu bar's menus.
    MenuItem& items() { return *root_; }

private:
    MenuItem* root_;  // owned as a component
};

}  // namespace vcl
