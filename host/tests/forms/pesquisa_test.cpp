#include <gtest/gtest.h>

#include "BranchList.h"
#include "ScriptedDialogsFixture.h"
#include "host/forms/Pesquisa.h"
#include "host/forms/Procurar.h"
#include "vcl/Exceptions.h"
#include "vcl/Form.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/GridColumn.h"

namespace {

using namespace host;
using Kind = vcl::ShownDialog::Kind;

class PesquisaTest : public host::testing::WithScriptedDialogs {
protected:
    host::testing::BranchList list;
};

TEST(PesquisaTitles, TitleAndEmptyListTextAreSplitAtTheFirstBar) {
    struct Case {
        const char* joined;
        const char* title;
        const char* emptyText;
    };
    const Case cases[] = {
        {"Filial|Não há filial cadastrada.", "Filial", "Não há filial cadastrada."},
        {"Operação|a|b", "Operação", "a|b"},
        {"Filial", "Filial", "Nenhum registro encontrado."},
        {"Filial|", "Filial", ""},
    };
    for (const auto& c : cases) {
        const auto titles = Pesquisa::splitTitles(c.joined);
        EXPECT_EQ(titles.title, c.title) << c.joined;
        EXPECT_EQ(titles.emptyText, c.emptyText) << c.joined;
    }
}

TEST_F(PesquisaTest, ChosenRowLeavesTheDataSourceOnIt) {
    dialogs.chooseRow(3);
    EXPECT_TRUE(Pesquisa::Pesquisar_Plus(list.source, "Filial|Não há filial.", false, true));
    EXPECT_EQ(list.code(), "0003");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::Search);
    EXPECT_EQ(dialogs.shown()[0].caption, "Filial");
}

TEST_F(PesquisaTest, CancelGoesBackToTheStartingRowOnlyWhenAsked) {
    // A window that moved the cursor while the user looked around, then was cancelled.
    struct Browsing : vcl::ScriptedDialogs {
        bool search(vcl::DataSource& source, const std::string&, const std::string&) override {
            source.dataSet()->last();
            return false;
        }
    } browsing;
    vcl::application().setDialogs(&browsing);
    list.branches.setRecNo(2);
    EXPECT_FALSE(Pesquisa::Pesquisar(list.source, "Filial", false, true));
    EXPECT_EQ(list.code(), "0002");
    EXPECT_FALSE(Pesquisa::Pesquisar(list.source, "Filial", false, false));
    EXPECT_EQ(list.code(), "0003");
}

TEST_F(PesquisaTest, EmptyListIsAnErrorMessageOrShownInTheWindow) {
    list.branches.close();
    list.branches.open();  // open, no rows
    EXPECT_FALSE(Pesquisa::Pesquisar_Plus(list.source, "Filial|Não há filial.", true, true));
    EXPECT_EQ(kindsShown(), std::vector<Kind>{Kind::Message});
    EXPECT_EQ(dialogs.shown()[0].type, vcl::MsgDlgType::Error);
    EXPECT_FALSE(Pesquisa::Pesquisar_Plus(list.source, "Filial|Não há filial.", false, true));
    EXPECT_EQ(kindsShown(), (std::vector<Kind>{Kind::Message, Kind::Search}));
    EXPECT_EQ(dialogs.messagesShown(), (std::vector<std::string>{"Não há filial.", "Não há filial."}));
}

TEST_F(PesquisaTest, ClosedOrMissingDataIsAClearErrorAndNoWindowOpens) {
    vcl::DataSource unbound;
    EXPECT_THROW(Pesquisa::Pesquisar_Plus(unbound, "Filial", false, true), vcl::Exception);
    list.branches.close();
    EXPECT_THROW(Pesquisa::Pesquisar_Plus(list.source, "Filial", false, true), vcl::Exception);
    EXPECT_THROW(Procurar::Procura(list.branches), vcl::Exception);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Fields are offered as the user sees them: by the title of a grid column of the same form that
// shows the field, else by the field's label; hidden fields are not offered.
TEST_F(PesquisaTest, ProcuraOffersTheVisibleFieldsByTheirGridTitlesElseTheirLabels) {
    vcl::Form form;
    auto* branches = new vcl::DataSet(&form);
    branches->addStringField("CDFILIAL", 4).setDisplayLabel("Código");
    branches->addStringField("NMFILIAL", 40);
    branches->addStringField("IDATIVO", 1).setVisible(false);
    branches->open();
    auto* source = new vcl::DataSource(&form);
    source->setDataSet(branches);
    auto* grid = new vcl::DBGrid(&form);
    grid->setDataSource(source);
    grid->addColumn("NMFILIAL").setTitle("Nome da Filial");
    grid->addColumn("IDATIVO").setTitle("Ativa");
    auto* otherGrid = new vcl::DBGrid(&form);  // over another dataset: its titles are not these fields'
    otherGrid->setDataSource(&list.source);
    otherGrid->addColumn("CDFILIAL").setTitle("Filial");

    dialogs.cancelFind();
    Procurar::Procura(*branches);
    EXPECT_EQ(dialogs.shown().back().choices, (std::vector<std::string>{"Código", "Nome da Filial"}));
    EXPECT_EQ(Procurar::findChoices(list.branches),
              (std::vector<vcl::FindChoice>{{"CDFILIAL", "Código"}, {"NMFILIAL", "Nome"}}));
}

TEST_F(PesquisaTest, ProcuraGoesToTheRowTheUserFinds) {
    dialogs.findValue("NMFILIAL", "Filial 0002");
    Procurar::Procura(list.branches);
    EXPECT_EQ(list.code(), "0002");
    EXPECT_EQ(kindsShown(), std::vector<Kind>{Kind::FindRecord});
}

}  // namespace
