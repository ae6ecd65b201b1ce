/*
 * Mirrors a tree of menu items as Qt actions and submenus under a QMenu that only holds the top
 * level. Each item is watched by a listener: a change of its look updates its action in place,
 * while a change of its children rebuilds the whole tree. A rebuild replaces the actions, so
 * pointers taken from barActions() or actionOf() must be fetched again after onRebuilt.
 */
#include "qtws/MenuPeer.h"

#include <QAction>
#include <QMenu>

#include <vcl/Menu.h>

#include "qtws/Conversions.h"

namespace qtws {

MenuPeer::MenuPeer(vcl::MainMenu& menu, QObject* parent) : QObject(parent), menu_(&menu), bar_(new QMenu) { rebuild(); }

MenuPeer::~MenuPeer() {
    clear();
    delete bar_;
}

QList<QAction*> MenuPeer::barActions() const { return bar_->actions(); }

QAction* MenuPeer::actionOf(const vcl::MenuItem* item) const {
    auto it = mirrors_.find(const_cast<vcl::MenuItem*>(item));
    return it == mirrors_.end() ? nullptr : it->second.action;
}

void MenuPeer::clear() {
    // The listeners capture this peer, so they must go before it does. Items destroyed earlier
    // have already erased their own entry, so no dead item is touched here.
    for (auto& [item, mirror] : mirrors_) item->removeListener(mirror.listener);
    mirrors_.clear();
    for (QAction* action : bar_->actions()) delete action->menu();
    bar_->clear();
}

void MenuPeer::rebuild() {
    clear();
    if (!menu_) return;
    vcl::MenuItem& root = menu_->items();
    // The root has no action of its own; it is watched for changes of the top level and for the
    // end of the menu.
    watch(root, nullptr);
    addItems(root, *bar_);
    if (onRebuilt) onRebuilt();
}

void MenuPeer::addItems(vcl::MenuItem& item, QMenu& into) {
    for (vcl::MenuItem* child : item.items()) {
        QAction* action = into.addAction(QString());
        if (!child->items().empty()) {
            auto* submenu = new QMenu;
            action->setMenu(submenu);
            addItems(*child, *submenu);
        } else {
            // Only leaves report clicks; an item with children just opens its submenu.
            QObject::connect(action, &QAction::triggered, this, [child] { child->userClick(); });
        }
        watch(*child, action);
        applyItem(*child, *action);
    }
}

void MenuPeer::watch(vcl::MenuItem& item, QAction* action) {
    const int listener = item.addListener([this, &item](vcl::Property property) {
        if (property == vcl::Property::Destroying) {
            mirrors_.erase(&item);
            if (&item == &menu_->items()) menu_ = nullptr;
            return;
        }
        // The call is queued on this object, so Qt drops it if the peer is destroyed first.
        if (property == vcl::Property::Items) {
            // Later: the change may come from the click handler of an action being rebuilt.
            QMetaObject::invokeMethod(
                this, [this] { rebuild(); }, Qt::QueuedConnection);
            return;
        }
        if (QAction* a = actionOf(&item)) applyItem(item, *a);
    });
    mirrors_[&item] = {action, listener};
}

void MenuPeer::applyItem(vcl::MenuItem& item, QAction& action) {
    action.setText(toQString(item.caption()));
    action.setEnabled(item.enabled());
    action.setVisible(item.visible());
}

}  // namespace qtws
