// F2 on the base form opens the search of the focused box, or of the focused grid cell.
#include <gtest/gtest.h>

#include "BranchList.h"
#include "ScriptedDialogsFixture.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/PadraoSimples.h"
#include "vcl/Edit.h"
#include "vcl/Panel.h"
#include "vcl/data/DBGrid.h"

namespace {

using namespace host;

// A branch code box and its search button inside a panel, a box without one, and a grid over
// the branch list whose name column has an ellipsis button.
class SearchKeyTest : public host::testing::WithScriptedDialogs {
protected:
    void SetUp() override {
        WithScriptedDialogs::SetUp();
        for (vcl::Control* c : std::initializer_list<vcl::Control*>{code, button}) c->setParent(panel);
        for (vcl::Control* c : std::initializer_list<vcl::Control*>{panel, plain, grid}) c->setParent(form);
        button->setAssociate(code);
        button->setDataSource(&list.source);
        button->OnAfterPesq = [this](vcl::Component*) { code->setText(list.code()); };
        grid->setDataSource(&list.source);
        grid->addColumn("CDFILIAL");
        grid->addColumn("NMFILIAL").setButtonStyle(vcl::ColumnButtonStyle::Ellipsis);
        grid->onEditButtonClick = [this](vcl::Component*) { ++cellSearches; };
        form->show();
    }
    void TearDown() override {
        delete form;
        WithScriptedDialogs::TearDown();
    }

    host::testing::BranchList list;
    TfrmPadraoSimples* form = new TfrmPadraoSimples(nullptr);
    vcl::Panel* panel = new vcl::Panel(form);
    vcl::Edit* code = new vcl::Edit(form);
    TBtnPesquisa* button = new TBtnPesquisa(form);
    vcl::Edit* plain = new vcl::Edit(form);
    vcl::DBGrid* grid = new vcl::DBGrid(form);
    int cellSearches = 0;
};

TEST_F(SearchKeyTest, F2OnABoxWithASearchButtonOpensItsSearch) {
    dialogs.chooseRow(2);
    code->setFocus();
    EXPECT_TRUE(form->userKeyDown(vcl::Key::F2, {}));
    EXPECT_EQ(code->text(), "0002");

    button->setEnabled(false);
    EXPECT_TRUE(form->userKeyDown(vcl::Key::F2, {}));
    EXPECT_EQ(dialogs.shown().size(), 1U) << "a disabled button opens nothing";

    plain->setFocus();
    EXPECT_FALSE(form->userKeyDown(vcl::Key::F2, {}));
    code->setFocus();
    EXPECT_FALSE(form->userKeyDown(vcl::Key::F2, {.shift = true}));
}

TEST_F(SearchKeyTest, F2OnAGridCellWithAnEllipsisPressesIt) {
    grid->userSelectCell(1, 0);
    EXPECT_FALSE(form->userKeyDown(vcl::Key::F2, {}));
    grid->userSelectCell(1, 1);
    EXPECT_TRUE(form->userKeyDown(vcl::Key::F2, {}));
    EXPECT_EQ(cellSearches, 1);
}

}  // namespace
