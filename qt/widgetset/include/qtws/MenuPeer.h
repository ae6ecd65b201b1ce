#pragma once
// MenuPeer: a main menu as Qt actions: one action with a submenu per menu of the bar, one action
// per item inside. Choosing an action goes to the item's click entry point. The host puts the
// bar's actions into its own menu bar while the form is the active one.
#include <functional>
#include <unordered_map>

#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace vcl {
class MainMenu;
class MenuItem;
}  // namespace vcl

namespace qtws {

class MenuPeer : public QObject {
public:
    MenuPeer(vcl::MainMenu& menu, QObject* parent);
    ~MenuPeer() override;

    // The menus of the bar, in order.
    QList<QAction*> barActions() const;
    QAction* actionOf(const vcl::MenuItem* item) const;
    // Run after the actions were made anew (items added or removed): the old ones are gone.
    std::function<void()> onRebuilt;

private:
    struct Mirror {
        QAction* action;
        int listener;
    };
    void rebuild();
    void clear();
    void addItems(vcl::MenuItem& item, QMenu& into);
    void watch(vcl::MenuItem& item, QAction* action);
    void applyItem(vcl::MenuItem& item, QAction& action);

    vcl::MainMenu* menu_;
    QMenu* bar_;
    std::unordered_map<vcl::MenuItem*, Mirror> mirrors_;
};

}  // namespace qtws
