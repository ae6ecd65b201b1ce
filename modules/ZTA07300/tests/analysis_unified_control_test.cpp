// Unified analysis control: the box and the control-branch code it enables, the check of the code
// against the branch table when it is left or the control record posted, and the branch search.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "host/data/ADOIBQuery.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;

namespace {

using Texts = std::vector<std::string>;
using vcl::DataSetState;

// Steps shared by the tests of the unified control. The record is written straight to the table,
// so setControl has to run before openAnalysisPage, which opens the form that loads it.
class UnifiedControl : public ScreenTest {
protected:
    // The control record of 0001 with the flag and the control-branch code.
    void setControl(const char* flag, const char* code) {
        // A null code is written as SQL NULL and not as an empty text: setControl("S", nullptr)
        // ends in CDFILICONTANAUNI = NULL.
        database() << "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = '" << flag
                   << "', CDFILICONTANAUNI = " << (code ? "'" + std::string(code) + "'" : std::string("NULL"))
                   << " WHERE CDFILIAL = '0001'";
    }
    TfrmParamZTA& openAnalysisPage() {
        TfrmParamZTA& form = openScreen();
        user().selectPage("tshAna");
        // Drops whatever was shown while opening, so that messages(dialogs) later holds only what
        // the test's own steps caused.
        dialogs.clearShown();
        return form;
    }
    // Reads the record's field and not the box. The tests compare both, which catches a box that
    // shows one code while the record holds another.
    std::string controlBranch(const TfrmParamZTA& form) const {
        return form.cdsControle->fieldByName("CDFILICONTANAUNI").asString();
    }
    // True only with box, button and group all on. A false result therefore means that at least
    // one of them is off, not that all three are.
    bool controlBranchUsable() {
        return user().usable("dbeFiliCtrl") && user().usable("btnFiliCtrl") && form().grbFiliCtrl->enabled();
    }
    // A null column counts as empty here, so the tests need not tell NULL from an empty text.
    std::string storedControlBranch() {
        const std::string code = storedControl("CDFILICONTANAUNI");
        return code == "<null>" ? "" : code;
    }
};

TEST_F(UnifiedControl, TheBoxEnablesTheCodeAndUntickingItEmptiesTheCode) {
    setControl("N", "00AB");
    TfrmParamZTA& form = openAnalysisPage();
    // A record loaded with the flag off keeps its code.
    EXPECT_EQ(form.dbeFiliCtrl->text(), "00AB");
    EXPECT_FALSE(controlBranchUsable());

    // One click both starts the edit and turns the flag on. Turning it on leaves the loaded 00AB
    // alone.
    user().click("dbcIdUtilCtrlAnalUni");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_TRUE(controlBranchUsable());
    EXPECT_EQ(controlBranch(form), "00AB");
    // Loading does not bring the name, so the box is entered and left once to have it looked up.
    // Without this the name checked after unticking would be empty anyway.
    user().focus("dbeFiliCtrl");
    user().pressTab();
    ASSERT_EQ(form.edtNmFiliCtrl->text(), "Filial Sul");

    user().click("dbcIdUtilCtrlAnalUni");
    EXPECT_EQ(controlBranch(form), "");
    EXPECT_EQ(form.dbeFiliCtrl->text(), "");
    EXPECT_EQ(form.edtNmFiliCtrl->text(), "");
    EXPECT_FALSE(controlBranchUsable());

    // Ticking again brings back the use of the box but not the code that unticking removed.
    user().click("dbcIdUtilCtrlAnalUni");
    EXPECT_TRUE(controlBranchUsable());
    EXPECT_EQ(controlBranch(form), "");
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(UnifiedControl, LeavingTheCodeChecksItAgainstTheBranchTable) {
    struct Case {
        const char* typed;
        const char* message;  // none when the code is accepted
        const char* code;     // in the box and the record afterwards
        const char* name;
    };
    setControl("S", nullptr);
    TfrmParamZTA& form = openAnalysisPage();
    user().click("DBCheckBox2");  // the control record into edit
    // The cases share one form and run in order, each starting from what the one before left. ZZ
    // follows 0002, so its empty name also shows that "Filial Norte" was taken away. A refused
    // code is not rolled back: 1 becomes 0001, equals the form's own branch, and stays in box and
    // record.
    for (const Case& c : {
             Case{"ab", nullptr, "00AB", "Filial Sul"},  // upper-cased by the mask, then brought to width 4
             Case{"0002", nullptr, "0002", "Filial Norte"},
             Case{"ZZ", "Filial não cadastrada.", "00ZZ", ""},
             Case{"1", "Filial de controle deve ser diferente da filial parametrizada.", "0001", ""},
             Case{"", nullptr, "", ""},
         }) {
        SCOPED_TRACE(c.typed);
        dialogs.clearShown();
        if (*c.typed)
            user().fill("dbeFiliCtrl", c.typed);
        else
            user().clear("dbeFiliCtrl");

        user().pressTab();

        EXPECT_EQ(messages(dialogs), c.message ? Texts{c.message} : Texts{});
        if (c.message) {
            // Checked for refusals only; where the focus goes after an accepted code is left open.
            EXPECT_EQ(user().focused(), "dbeFiliCtrl");
        }
        EXPECT_EQ(form.dbeFiliCtrl->text(), c.code);
        EXPECT_EQ(controlBranch(form), c.code);
        EXPECT_EQ(form.edtNmFiliCtrl->text(), c.name);
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    }
}

TEST_F(UnifiedControl, TypingIntoTheCodeClearsTheNameShown) {
    setControl("S", "0002");
    TfrmParamZTA& form = openAnalysisPage();
    // The record must be in edit, as leaving the box while browsing looks up no name and the
    // assertion below would stop the test.
    user().click("DBCheckBox2");
    user().focus("dbeFiliCtrl");
    user().pressTab();
    ASSERT_EQ(form.edtNmFiliCtrl->text(), "Filial Norte");

    // No Tab follows: the key itself has to clear the name, so that an old name does not stand
    // beside a code being changed.
    user().typeKey("dbeFiliCtrl", 8);

    EXPECT_EQ(form.edtNmFiliCtrl->text(), "");
}

TEST_F(UnifiedControl, LeavingTheCodeWhileBrowsingChecksNothing) {
    setControl("S", "0001");  // would be refused as the branch itself
    TfrmParamZTA& form = openAnalysisPage();
    // Loading shows the code but not its name.
    EXPECT_EQ(form.dbeFiliCtrl->text(), "0001");
    EXPECT_EQ(form.edtNmFiliCtrl->text(), "");

    user().focus("dbeFiliCtrl");
    user().pressTab();

    // The same code 0001 is refused once the record is in edit, so the silence here comes from the
    // browse state alone.
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(form.edtNmFiliCtrl->text(), "");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
}

TEST_F(UnifiedControl, ChoosingABranchInTheSearchStartsEditingTheRecord) {
    setControl("S", nullptr);
    TfrmParamZTA& form = openAnalysisPage();
    // The answer is laid down before the click that opens the search. Rows count from one, so 3
    // picks 00AB out of 0001, 0002, 00AB.
    user().chooseRow(3);

    user().click("btnFiliCtrl");

    EXPECT_EQ(column(form.qryFilial->Query(), "CDFILIAL"), (Texts{"0001", "0002", "00AB"}));
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(controlBranch(form), "00AB");
    EXPECT_EQ(form.dbeFiliCtrl->text(), "00AB");
    EXPECT_EQ(form.edtNmFiliCtrl->text(), "Filial Sul");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(UnifiedControl, PostingTheRecordChecksTheControlBranchAndStoresItAdjusted) {
    struct Case {
        const char* flag;
        const char* storedCode;
        const char* typed;  // typed without leaving the box, or nothing
        const char* message;
        const char* savedCode;
    };
    // A branch under unified control lists no operation types of its own.
    database() << "DELETE FROM TIPOOPERANA";
    for (const Case& c : {
             Case{"S", nullptr, nullptr, "Filial de controle deve ser informada.", ""},
             Case{"N", "0001", nullptr, "Filial de controle deve ser diferente da filial parametrizada.", "0001"},
             Case{"N", nullptr, nullptr, nullptr, ""},
             Case{"S", nullptr, "ab", nullptr, "00AB"},
         }) {
        SCOPED_TRACE(std::string(c.flag) + " " + (c.typed ? c.typed : c.storedCode ? c.storedCode : "-"));
        setControl(c.flag, c.storedCode);
        TfrmParamZTA& form = openAnalysisPage();
        user().click("DBCheckBox2");
        if (c.typed) user().type("dbeFiliCtrl", c.typed);

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), c.message ? Texts{c.message} : Texts{});
        if (c.message) {
            // A disabled box cannot take the focus back.
            EXPECT_EQ(user().focused(), *c.flag == 'S' ? "dbeFiliCtrl" : "DBCheckBox2");
            EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
            user().answer(vcl::mrYes);  // closing discards the refused edit
        } else {
            EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
            EXPECT_EQ(storedControlBranch(), c.savedCode);
        }
        closeScreen();
    }
}

}  // namespace
