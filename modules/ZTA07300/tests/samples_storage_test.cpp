// The sample warehouse and location of the control record: which boxes can be used, the searches,
// the checks of a typed code, the rules that clear what a change makes void, and the key filter.
#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/ButtonFlat.h"
#include "samples_fixture.h"
#include "vcl/Label.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;

namespace {

using vcl::DataSetState;
using Texts = std::vector<std::string>;

// Exercises the warehouse and location boxes by typing, searching, saving and cancelling, then
// compares the four texts from shown() with what is expected. Rows are changed directly in the
// database, so a test does this before openScreen() or reloads the record with chooseBranch(). The
// reply to a search window, chooseRow() or cancelSearch(), is given before the click that opens
// the window. Texts equal to kStored mean that nothing was cleared, and an empty searchTitles()
// means that no window was opened.
class SampleStorage : public SampleStorageTest {
protected:
    // Changes branch 0001 alone. A screen that is already open shows the effect once the branch is
    // chosen again.
    void setStockFlags(const std::string& warehouses, const std::string& locations) {
        database() << "UPDATE CONTROLEESTQ SET IDUTILALMOX = :a, IDUTILLCESTQ = :l WHERE CDFILIAL = '0001'",
            soci::use(warehouses), soci::use(locations);
    }
    // The code and description boxes of the warehouse, then of the location.
    Texts shown() {
        TfrmParamZTA& f = form();
        return {f.dbeCdAlmox->text(), f.dbeNmAlmox->text(), f.dbeCdLocal->text(), f.dbeNmLocal->text()};
    }
    // Captions come in the order the windows were opened, so one comparison checks both which
    // searches ran and their sequence.
    std::vector<std::string> searchTitles() const {
        std::vector<std::string> titles;
        for (const vcl::ShownDialog& d : dialogs.shown())
            if (d.kind == vcl::ShownDialog::Kind::Search) titles.push_back(d.caption);
        return titles;
    }
};

// What shown() returns for the untouched record of branch 0001, in the same order: warehouse code
// and description, then location code and description.
const Texts kStored{"000001", "Almoxarifado de amostras", "000010", "Prateleira 10"};

TEST_F(SampleStorage, TheBoxesFollowTheRecordsFlagAndTheBranchStockFlags) {
    struct Case {
        const char* name;
        const char* controlaLocal;
        const char* idUtilAlmox;
        const char* idUtilLcEstq;
        bool warehouse;
        bool location;
    };
    TfrmParamZTA& form = openScreen();
    // A group is enabled when the record's flag and its own stock flag are both "S". The two stock
    // flags work apart: "S", "N", "S" gives the location without the warehouse. An empty flag
    // counts as not set.
    for (const Case& c :
         {Case{"both", "S", "S", "S", true, true}, Case{"warehouses only", "S", "S", "N", true, false},
          Case{"locations only", "S", "N", "S", false, true}, Case{"samples not located", "N", "S", "S", false, false},
          Case{"flag empty", "", "S", "S", false, false}, Case{"stock flags empty", "S", "", "", false, false}}) {
        SCOPED_TRACE(c.name);
        storeControl("IDCONTROLOCAL", c.controlaLocal);
        setStockFlags(c.idUtilAlmox, c.idUtilLcEstq);
        // Choosing the same branch again makes the screen load the rows just changed.
        chooseBranch("0001");

        // The label, the code box and the search button of a group are switched together.
        const std::vector<vcl::Control*> warehouse{form.lblAlmox, form.dbeCdAlmox, form.btpAlmox};
        const std::vector<vcl::Control*> location{form.lblLocal, form.dbeCdLocal, form.btpLocal};
        for (vcl::Control* control : warehouse) EXPECT_EQ(control->enabled(), c.warehouse) << control->name();
        for (vcl::Control* control : location) EXPECT_EQ(control->enabled(), c.location) << control->name();
        // The description boxes stay disabled in every case, since their text follows from the
        // code.
        EXPECT_FALSE(form.dbeNmAlmox->enabled());
        EXPECT_FALSE(form.dbeNmLocal->enabled());
        // Loading changes the boxes' texts while browsing: nothing is cleared.
        EXPECT_EQ(shown(), kStored);
    }

    // A branch without stock flags at all.
    database() << "DELETE FROM CONTROLEESTQ";
    // With the row gone altogether, the boxes behave as they do with empty stock flags.
    chooseBranch("0001");
    EXPECT_FALSE(form.dbeCdAlmox->enabled());
    EXPECT_FALSE(form.dbeCdLocal->enabled());
}

TEST_F(SampleStorage, TickingTheBoxTakesEffectWhenTheToolbarRulesRunAgain) {
    storeControl("IDCONTROLOCAL", "N");
    TfrmParamZTA& form = openScreen();
    user().click("sbtAlterar");
    user().click("dbcControlaLocal");
    // The tick alone changes nothing yet: the boxes follow when the rules run after the cancel or
    // the save.
    EXPECT_FALSE(form.dbeCdAlmox->enabled());

    user().click("sbtCancelar");
    EXPECT_FALSE(form.dbeCdAlmox->enabled());  // the tick was cancelled
    user().click("sbtAlterar");
    user().click("dbcControlaLocal");
    // Saving runs the rules on the ticked record, and this time both groups open.
    user().click("sbtConfirmar");
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_TRUE(form.dbeCdAlmox->enabled());
    EXPECT_TRUE(form.dbeCdLocal->enabled());
}

TEST_F(SampleStorage, SearchesFillTheCodesAndAnotherWarehouseVoidsTheLocation) {
    TfrmParamZTA& form = openScreen();
    dialogs.clearShown();

    // Rows count from 1: row 2 of the list 000001, 000002 is 000002. The choice has to be waiting
    // before the click, because the window is answered while the click is handled.
    user().chooseRow(2);
    user().click("btpAlmox");

    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(column(*form.cdsAlmox, "CDALMOXARIFE"), (Texts{"000001", "000002"}));  // this branch's only
    // The stored location 000010 belongs to warehouse 000001, so its code and description are
    // emptied once 000002 is chosen.
    EXPECT_EQ(shown(), (Texts{"000002", "Almoxarifado central", "", ""}));

    user().chooseRow(1);
    user().click("btpLocal");
    EXPECT_EQ(column(*form.cdsLocal, "CDLOCALESTOQ"), Texts{"000020"});  // the chosen warehouse's only
    EXPECT_EQ(shown(), (Texts{"000002", "Almoxarifado central", "000020", "Câmara fria"}));
    EXPECT_EQ(searchTitles(), (Texts{"Almoxarifado", "Localização"}));

    user().click("sbtConfirmar");
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    // Codes and descriptions are both stored, so the descriptions have to match the chosen codes
    // at the time of the save.
    EXPECT_EQ((Texts{storedControl("CDALMOXARIFE"), storedControl("DSALMOXARIFE"), storedControl("CDLOCALESTOQ"),
                     storedControl("DSLOCALESTOQ")}),
              (Texts{"000002", "Almoxarifado central", "000020", "Câmara fria"}));
}

// The window opens on the row of the code the box holds, also where the list's first field is not
// the code (the locations list their warehouse first).
TEST_F(SampleStorage, ASearchOpensOnTheRowOfTheCodeInTheBox) {
    TfrmParamZTA& form = openScreen();
    struct Case {
        const char* box;
        const char* code;
        const char* button;
        vcl::ClientDataSet* list;
        const char* field;
    };
    // The location comes first because 000011 belongs to the stored warehouse 000001. Filling in
    // warehouse 000002 before it would void the location and change the list.
    for (const Case& c : {Case{"dbeCdLocal", "000011", "btpLocal", form.cdsLocal, "CDLOCALESTOQ"},
                          Case{"dbeCdAlmox", "000002", "btpAlmox", form.cdsAlmox, "CDALMOXARIFE"}}) {
        SCOPED_TRACE(c.button);
        user().fill(c.box, c.code);
        user().cancelSearch();  // cancelling leaves the list where the window opened
        user().click(c.button);
        // With a single row the check below would pass wherever the window opened.
        ASSERT_GT(c.list->recordCount(), 1);
        EXPECT_EQ(c.list->fieldByName(c.field).asString(), c.code);
    }
}

TEST_F(SampleStorage, AWarehouseSearchForABranchWithoutWarehousesIsRefused) {
    // Locations go first, so that no location is left naming a deleted warehouse. Branch 0002
    // keeps its warehouse, so the refusal shows that the search is limited to the chosen branch.
    database() << "DELETE FROM LOCALESTOQ";
    database() << "DELETE FROM ALMOXARIFADO WHERE CDFILIAL = '0001'";
    TfrmParamZTA& form = openScreen();
    dialogs.clearShown();

    user().click("btpAlmox");

    EXPECT_EQ(messages(dialogs), Texts{"Não existe almoxarifado cadastrado para a filial informada."});
    EXPECT_TRUE(searchTitles().empty());
    EXPECT_EQ(user().focused(), "dbeCdAlmox");
    // A refused search does not put the record in Edit.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
}

TEST_F(SampleStorage, ALocationSearchNeedsAWarehouseWithLocations) {
    // Warehouse 000002 still exists but has no location left, which is what the second half of the
    // test needs.
    database() << "DELETE FROM LOCALESTOQ WHERE CDALMOXARIFE = '000002'";
    TfrmParamZTA& form = openScreen();
    user().click("sbtAlterar");
    user().clear("dbeCdAlmox");
    dialogs.clearShown();

    user().click("btpLocal");
    EXPECT_EQ(messages(dialogs), Texts{"Almoxarifado deve ser informado."});
    // The focus goes to the box that has to be filled first, not to the one whose search was
    // pressed.
    EXPECT_EQ(user().focused(), "dbeCdAlmox");
    EXPECT_FALSE(form.cdsLocal->active());  // no location was asked for
    EXPECT_TRUE(searchTitles().empty());

    // The warehouse is now known, so the refusal is about its empty list and the focus goes to the
    // location box instead.
    user().type("dbeCdAlmox", "2");
    dialogs.clearShown();
    user().click("btpLocal");
    EXPECT_EQ(messages(dialogs), Texts{"Não existe localização cadastrada para o almoxarifado informado."});
    EXPECT_EQ(user().focused(), "dbeCdLocal");
    EXPECT_TRUE(searchTitles().empty());
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
}

TEST_F(SampleStorage, ATypedCodeIsCheckedWhenItsBoxIsLeft) {
    struct Case {
        const char* box;
        const char* typed;
        Texts shown;  // warehouse code and description, location code and description
        Texts messages;
    };
    TfrmParamZTA& form = openScreen();
    // Codes are completed to six digits: "11" becomes 000011. Typing 000001 again, the code
    // already stored, voids the location as well. "7" is refused because 000007 belongs to branch
    // 0002, and "20" because 000020 lies in warehouse 000002 while the record holds 000001. A
    // refused code stays as typed, with an empty description.
    for (const Case& c : {
             // The server's code differs from the typed one: the location goes, the description stays.
             Case{"dbeCdAlmox", "2", {"000002", "Almoxarifado central", "", ""}, {}},
             Case{"dbeCdAlmox", "000001", {"000001", "Almoxarifado de amostras", "", ""}, {}},
             Case{"dbeCdAlmox", "7", {"7", "", "", ""}, {"Almoxarifado não cadastrado para a filial informada."}},
             Case{"dbeCdAlmox", "", {"", "", "", ""}, {}},
             Case{"dbeCdLocal", "11", {"000001", "Almoxarifado de amostras", "000011", "Prateleira 11"}, {}},
             Case{"dbeCdLocal",
                  "20",
                  {"000001", "Almoxarifado de amostras", "20", ""},
                  {"Localização não cadastrada para o almoxarifado informado."}},
             Case{"dbeCdLocal", "", {"000001", "Almoxarifado de amostras", "", ""}, {}},
         }) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
        user().click("sbtAlterar");
        dialogs.clearShown();

        user().fill(c.box, c.typed);
        // Leaving the box is what starts the check; filling it alone does not show the server's
        // form of the code.
        user().pressTab();

        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(messages(dialogs), c.messages);
        // After a refusal the focus is back in the box, so the user can correct the code at once.
        if (!c.messages.empty()) {
            EXPECT_EQ(user().focused(), c.box);
        }
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
        user().click("sbtCancelar");
        // Every case relies on the stored record, so the test stops here if the cancel did not
        // bring it back.
        ASSERT_EQ(shown(), kStored);
    }
}

TEST_F(SampleStorage, WhileBrowsingACheckClearsNothing) {
    // A stored code the server writes back in its own form: the box changes while browsing.
    storeControl("CDALMOXARIFE", "1");
    TfrmParamZTA& form = openScreen();
    user().focus("dbeCdAlmox");
    user().pressTab();

    // The box went from "1" to 000001, a change that in Edit would empty the location. Here the
    // location is kept and the record is not put in Edit.
    EXPECT_EQ(shown(), kStored);
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(SampleStorage, APostStoresWhatItsOwnCheckFound) {
    // The code is typed and confirmed at once: the box is never left, so the check of the post is
    // the one that finds the warehouse.
    setStockFlags("S", "N");
    // Locations are switched off for the branch, and the stored location still has to go when the
    // warehouse changes.
    openScreen();
    user().click("sbtAlterar");
    user().fill("dbeCdAlmox", "2");

    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    // The stored code is the server's six-digit form, not the "2" that was typed.
    EXPECT_EQ(storedControl("CDALMOXARIFE"), "000002");
    EXPECT_EQ(storedControl("DSALMOXARIFE"), "Almoxarifado central");
    EXPECT_TRUE(storedEmpty("CDLOCALESTOQ"));  // another warehouse voids the location
    EXPECT_EQ(shown(), (Texts{"000002", "Almoxarifado central", "", ""}));
}

TEST_F(SampleStorage, CodeBoxesTakeDigitsAndControlKeysOnly) {
    openScreen();
    for (const char* box : {"dbeCdAlmox", "dbeCdLocal"}) {
        SCOPED_TRACE(box);
        user().click("sbtAlterar");
        user().clear(box);

        // The letters, the hyphen and the blank are dropped, which leaves 12345. The backspace
        // then takes the 5 and gives 1234, so control keys do get through.
        user().type(box, "1a2-3 4é5");
        user().typeKey(box, 8);  // backspace

        EXPECT_EQ(user().get<vcl::DBEdit>(box).text(), "1234");
        // Returns to the stored record, so the second box is tried from the same start.
        user().click("sbtCancelar");
    }
}

TEST_F(SampleStorage, AFailingLookupIsShownAndFillsNothing) {
    // The same server method answers both the search and the check of a typed code, so this one
    // failure serves both halves of the test.
    scriptServer().fail("getAlmoxarifado", "Estoque indisponível.");
    TfrmParamZTA& form = openScreen();
    dialogs.clearShown();

    user().click("btpAlmox");
    EXPECT_EQ(messages(dialogs), Texts{"Estoque indisponível."});
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_TRUE(searchTitles().empty());

    user().click("sbtAlterar");
    user().fill("dbeCdAlmox", "2");
    // Cleared after the typing, so the single message expected below has to come from leaving the
    // box.
    dialogs.clearShown();
    user().pressTab();
    EXPECT_EQ(messages(dialogs), Texts{"Estoque indisponível."});
    EXPECT_EQ(user().focused(), "dbeCdAlmox");
    // The typed code remains for another try, but the old description and location no longer
    // belong to it and are gone.
    EXPECT_EQ(shown(), (Texts{"2", "", "", ""}));
}

}  // namespace
