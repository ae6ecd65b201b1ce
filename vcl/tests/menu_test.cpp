/*
 * Clicks menu items as a user and checks when OnClick runs, how items move between menus and where
 * a handler's error goes. The fixture builds a main menu with one submenu and one item in it. The
 * items are owned by the form, while add alone decides their place in the menu.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Menu.h"

namespace vcl {
namespace {

struct MenuForm : ::testing::Test {
    test::WithScriptedDialogs scripted;
    Form form;
    MainMenu* mnuMenu = new MainMenu(&form);
    MenuItem* mnuManutencao = new MenuItem(&form);
    MenuItem* mnuIncluir = new MenuItem(&form);
    int clicks = 0;

    MenuForm() {
        form.setMenu(mnuMenu);
        mnuMenu->items().add(mnuManutencao);
        mnuManutencao->add(mnuIncluir);
        mnuIncluir->setCaption("Incluir");
        mnuIncluir->onClick = [this](Component*) { ++clicks; };
    }
};

TEST_F(MenuForm, UserClickRunsOnlyWhenTheItemAndItsMenusAreEnabledAndVisible) {
    // Pairs an item with the setter to switch off, covering the clicked item and the menu above
    // it.
    const std::vector<std::pair<MenuItem*, void (MenuItem::*)(bool)>> blockers = {
        {mnuIncluir, &MenuItem::setEnabled},
        {mnuManutencao, &MenuItem::setEnabled},
        {mnuIncluir, &MenuItem::setVisible},
        {mnuManutencao, &MenuItem::setVisible}};
    for (const auto& [item, setter] : blockers) {
        (item->*setter)(false);
        // One blocker is off at a time, so any of them must be enough to stop the click.
        mnuIncluir->userClick();
        (item->*setter)(true);
    }
    EXPECT_EQ(clicks, 0);
    // Shows that the item does run once the switches are back, without which the 0 above would
    // prove little.
    mnuIncluir->userClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuForm, ItemsMoveBetweenMenusAndLeaveThemWhenFreed) {
    auto* mnuOperacao = new MenuItem(&form);
    mnuMenu->items().add(mnuOperacao);
    // Adding an item that already sits in another menu takes it out of there first.
    mnuOperacao->add(mnuIncluir);
    EXPECT_TRUE(mnuManutencao->items().empty());
    EXPECT_EQ(mnuIncluir->parentItem(), mnuOperacao);
    delete mnuIncluir;
    EXPECT_TRUE(mnuOperacao->items().empty());
    delete mnuOperacao;
    EXPECT_EQ(mnuMenu->items().items(), std::vector<MenuItem*>{mnuManutencao});
}

TEST_F(MenuForm, HandlerErrorOfAMenuClickIsShown) {
    mnuIncluir->onClick = [](Component*) { throw Exception("Não permitido"); };
    mnuIncluir->userClick();
    EXPECT_EQ(scripted.dialogs.messagesShown(), std::vector<std::string>{"Não permitido"});
}

}  // namespace
}  // namespace vcl
