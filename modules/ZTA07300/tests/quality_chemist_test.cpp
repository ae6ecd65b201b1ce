// The responsible chemist: the search over the server's chemists and the check of a typed code.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "schema/Schema.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;

namespace {

using vcl::DataSetState;
using Texts = std::vector<std::string>;

// Adds a second chemist beside the "01" that the stored record names, so the search has another
// row to pick and a typed code has a match that changes the record.
class Chemist : public ScreenTest {
protected:
    Chemist() { server::schema::insert(database(), "QUIMICO", {"02", "Bruno Lima", "CRQ-IV 04987654"}); }

    // The record's chemist fields and the two boxes.
    Texts shown() {
        TfrmParamZTA& f = form();
        return {f.cdsControle->fieldByName("CDQUIMICO").asString(), f.cdsControle->fieldByName("NMQUIMICO").asString(),
                f.dbeQuimico->text(), f.dbeNmQuimico->text()};
    }
};

TEST_F(Chemist, TheSearchListsEveryChemistAndFillsTheRecord) {
    TfrmParamZTA& form = openScreen();
    ASSERT_EQ(form.cdsControle->state(), DataSetState::Browse);

    // The row is picked ahead of the click that opens the search. The list runs 04123456,
    // 04987654, so row 2 is Bruno Lima, code "02".
    user().chooseRow(2);
    user().click("btnQuimico");

    EXPECT_EQ(column(*form.cdsQuimico, "NRREGCRQ"), (Texts{"CRQ-IV 04123456", "CRQ-IV 04987654"}));
    // No "sbtAlterar" click came before: taking a chemist from the search opens the edit by
    // itself.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(form.dbeQuimico->text(), "02");
    EXPECT_EQ(form.dbeNmQuimico->text(), "Bruno Lima");

    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(storedControl("CDQUIMICO"), "02");
    EXPECT_EQ(storedControl("NMQUIMICO"), "Bruno Lima");
}

TEST_F(Chemist, AnEmptyListStopsTheSearchWithTheRecordUntouched) {
    TfrmParamZTA& form = openScreen();
    // The rows go after the screen has opened, so the message proves that the click looks at the
    // table as it is now.
    database() << "DELETE FROM QUIMICO";

    user().click("btnQuimico");

    EXPECT_EQ(messages(dialogs), Texts{"Não há químico cadastrado."});
    EXPECT_EQ(user().focused(), "dbeQuimico");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    // The search window must not even open on an empty list; the message alone would not show
    // that.
    for (const vcl::ShownDialog& d : dialogs.shown()) EXPECT_NE(d.kind, vcl::ShownDialog::Kind::Search);
}

TEST_F(Chemist, LeavingTheBoxChecksTheCodeAndFillsTheName) {
    struct Case {
        const char* name;
        bool editing;
        const char* typed;
        Texts messages;
        Texts shownAfter;  // record code and name, code box, name box: leaving writes the typed code
    };
    // The record's name is an old one: a check while browsing shows the chemist's name of today.
    database() << "UPDATE CONTROLECQ SET NMQUIMICO = 'Ana Q.'";
    TfrmParamZTA& form = openScreen();
    // For the unknown "9" only the box is brought to "09": the record keeps the raw "9" and its
    // old name, as a failed check fills nothing in. For "2" the lookup succeeds, so record and
    // boxes both end with "02" and the found name.
    for (const Case& c : {
             Case{"code brought to width 2", true, "2", {}, {"02", "Bruno Lima", "02", "Bruno Lima"}},
             Case{"unknown code, also brought to width 2",
                  true,
                  "9",
                  {"Químico não cadastrado."},
                  {"9", "Ana Q.", "09", ""}},
             Case{"empty box", true, "", {}, {"", "Ana Q.", "", ""}},
             Case{"browsing", false, "", {}, {"01", "Ana Q.", "01", "Ana Química"}},
         }) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        if (c.editing) {
            user().click("sbtAlterar");
            if (*c.typed)
                user().fill("dbeQuimico", c.typed);
            else
                user().clear("dbeQuimico");
            // Typing clears the name at once.
            EXPECT_EQ(form.dbeNmQuimico->text(), "");
        } else {
            // Nothing is typed here; the box is only entered, so that Tab can leave it.
            user().focus("dbeQuimico");
        }

        user().pressTab();

        EXPECT_EQ(messages(dialogs), c.messages);
        EXPECT_EQ(user().focused(), c.messages.empty() ? "dbcRateiaCusto" : "dbeQuimico");
        EXPECT_EQ(shown(), c.shownAfter);
        // While browsing, the check may fill the name box with "Ana Química" but must not open an
        // edit, which is why the record still says "Ana Q.".
        EXPECT_EQ(form.cdsControle->state(), c.editing ? DataSetState::Edit : DataSetState::Browse);
        // Goes back to the stored "01" and "Ana Q.", from which the next case starts; the browsing
        // case depends on it.
        if (c.editing) user().click("sbtCancelar");
    }
}

TEST_F(Chemist, AnEmptyChemistIsSavedEmpty) {
    openScreen();
    user().click("sbtAlterar");
    user().clear("dbeQuimico");

    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(storedControl("CDQUIMICO"), "<null>");
    // Only the code was cleared. Leaving an empty box keeps the old name in the record, as the
    // "empty box" case shows, so confirming has to drop the name as well.
    EXPECT_EQ(storedControl("NMQUIMICO"), "<null>");
}

TEST_F(Chemist, AFailingLookupPutsTheFocusBackIntoTheBox) {
    scriptServer().fail("getQuimico", "Tabela de químicos indisponível.");
    TfrmParamZTA& form = openScreen();
    user().click("sbtAlterar");
    user().fill("dbeQuimico", "02");

    // Code "02" exists, so the message can only come from the failing call and not from a code
    // that was not found.
    user().pressTab();

    EXPECT_EQ(messages(dialogs), Texts{"Tabela de químicos indisponível."});
    EXPECT_EQ(user().focused(), "dbeQuimico");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
}

}  // namespace
