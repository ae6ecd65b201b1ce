// The control record: its checks before a post, the null-field list and the save through the
// server, read back from the database.
#include <algorithm>

#include "PKG_ZTA07300.h"
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "schema/Schema.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"

using namespace zta07300::testing;

namespace {

using vcl::DataSetState;
using Texts = std::vector<std::string>;

class ControlRecord : public ScreenTest {
protected:
    // The null-field list that went with the last save of the control record.
    std::string listSent() {
        const std::vector<wire::Argument> args = scriptServer().sent("SetControle");
        return args.size() == 2 ? wire::argumentText(args[1]) : "<not sent>";
    }
    // Busy animations put up, by kind, in order.
    std::vector<int> busyKinds() const {
        std::vector<int> kinds;
        for (const vcl::ShownDialog& d : dialogs.shown())
            if (d.kind == vcl::ShownDialog::Kind::BusyShow) kinds.push_back(d.busyKind);
        return kinds;
    }
};

// Every field of the control record but the branch, in dataset order, as the null-field list
// names them.
const std::string kAllButTheBranch =
    "NRDIAMINQUA|IDCONTROLOCAL|IDRATEIACUSTO|CDLOCALESTOQ|CDALMOXARIFE|DSALMOXARIFE|DSLOCALESTOQ|"
    "IDGERAREANALISE|NRDIASAVISO|DSCCEMAILAVISO|DSEMAILAVISO|IDAUDITANA|IDUTSEGLIBANA|IDCERPRACABDANFE|"
    "CDRELMODECERPRAC|IDFICHAEMERDANFE|CDQUIMICO|NMQUIMICO|IDENVIAEMAILNF|IDUTILCONTANAUNI|CDFILICONTANAUNI|"
    "IDPARCMATPRIMA|IDPARCEMBALAGEM|IDPARCACABADO|IDPARCPROCESSO|IDUTILVERSANA|";

TEST_F(ControlRecord, ConfirmSavesTheEditThroughTheServer) {
    TfrmParamZTA& form = openScreen();
    dialogs.clearShown();
    user().click("sbtAlterar");
    user().click("dbcAuditAna");
    user().fill("dbeNrDiaMinQua", "a1");

    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(storedControl("IDAUDITANA", "0001"), "N");
    EXPECT_EQ(storedControl("NRDIAMINQUA", "0001"), "a1");
    EXPECT_EQ(storedControl("IDUTSEGLIBANA", "0001"), "N");  // untouched fields keep their values
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->changeCount(), 0);
    // The "Análise" page it ends on reads the branch's operation types first.
    EXPECT_EQ(busyKinds(), (std::vector<int>{6, 1}));
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshAna);
    EXPECT_TRUE(form.sbtAlterar->enabled());

    // The saved values are the record's new base: a cancel after the next edit goes back to them.
    user().selectPage("tshParametros");
    user().click("sbtAlterar");
    user().fill("dbeNrDiaMinQua", "9");
    user().click("sbtCancelar");
    EXPECT_EQ(form.cdsControle->fieldByName("NRDIAMINQUA").asString(), "a1");
}

TEST_F(ControlRecord, ANewRecordTakesTheBranchAndSavesBothPrintFlagsAsNo) {
    scriptServer();
    TfrmParamZTA& form = openScreen();
    chooseBranch("2");
    user().click("sbtIncluir");

    ASSERT_EQ(form.cdsControle->state(), DataSetState::Insert);
    EXPECT_EQ(form.cdsControle->fieldByName("CDFILIAL").asString(), "0002");
    for (int i = 1; i < form.cdsControle->fieldCount(); ++i)
        EXPECT_TRUE(form.cdsControle->field(i).isNull()) << form.cdsControle->field(i).fieldName();

    user().click("sbtConfirmar");

    EXPECT_TRUE(messages(dialogs).empty());
    // The two defaulted flags are named too: the list is built before they are defaulted.
    EXPECT_EQ(listSent(), kAllButTheBranch);
    // The list goes by reference: it holds what the server left in it, the listed fields it stored
    // as null, which are all but the two flags.
    EXPECT_EQ(stControle_CamposNull,
              "NRDIAMINQUA|IDCONTROLOCAL|IDRATEIACUSTO|CDLOCALESTOQ|CDALMOXARIFE|DSALMOXARIFE|DSLOCALESTOQ|"
              "IDGERAREANALISE|NRDIASAVISO|DSCCEMAILAVISO|DSEMAILAVISO|IDAUDITANA|IDUTSEGLIBANA|CDRELMODECERPRAC|"
              "CDQUIMICO|NMQUIMICO|IDENVIAEMAILNF|IDUTILCONTANAUNI|CDFILICONTANAUNI|IDPARCMATPRIMA|IDPARCEMBALAGEM|"
              "IDPARCACABADO|IDPARCPROCESSO|IDUTILVERSANA|");
    EXPECT_EQ(storedControl("IDCERPRACABDANFE", "0002"), "N");
    EXPECT_EQ(storedControl("IDFICHAEMERDANFE", "0002"), "N");
    EXPECT_EQ(storedControl("IDAUDITANA", "0002"), "<null>");
    EXPECT_EQ(storedControl("NRDIASAVISO", "0002"), "<null>");
    EXPECT_EQ(form.cdsControle->recordCount(), 1);
    EXPECT_FALSE(form.sbtIncluir->enabled());
}

TEST_F(ControlRecord, TheListSentNamesTheNullOrEmptyFieldsInDatasetOrder) {
    struct Case {
        const char* name;
        const char* branch;
        std::function<void()> change;
        std::string list;
    };
    // A record with every field filled, of a branch without stock flags.
    server::schema::insert(database(), "CONTROLECQ",
                           {"0002",
                            "1",
                            "N",
                            "S",
                            "000020",
                            "000002",
                            "Almox. Norte",
                            "Caixa 2",
                            "N",
                            3.0,
                            "copia@example.com",
                            "cq@example.com",
                            "S",
                            "S",
                            "S",
                            "/m.qr2",
                            "S",
                            "01",
                            "Ana Química",
                            "S",
                            "N",
                            "0001",
                            "S",
                            "S",
                            "S",
                            "S",
                            "S"});
    scriptServer();
    openScreen();
    for (const Case& c : {
             Case{"every field filled", "0002", [this] { user().click("dbcAuditAna"); }, ""},
             Case{"a box emptied", "0001", [this] { user().clear("dbeNrDiaMinQua"); },
                  "NRDIAMINQUA|DSCCEMAILAVISO|CDFILICONTANAUNI|"},
         }) {
        SCOPED_TRACE(c.name);
        chooseBranch(c.branch);
        // Entering a page of the control record gives the toolbar its rules.
        user().selectPage("tshReanalise");
        user().selectPage("tshParametros");
        user().click("sbtAlterar");
        c.change();

        user().click("sbtConfirmar");

        EXPECT_TRUE(messages(dialogs).empty());
        EXPECT_EQ(listSent(), c.list);
        EXPECT_EQ(form().cdsControle->state(), DataSetState::Browse);
    }
    // The server stores a listed empty text as null.
    EXPECT_EQ(storedControl("NRDIAMINQUA", "0001"), "<null>");
    EXPECT_EQ(storedControl("IDAUDITANA", "0002"), "N");
}

TEST_F(ControlRecord, AFailingCheckKeepsTheEditAndSendsNothing) {
    struct Case {
        const char* name;
        const char* storedChange;  // made in the database before the branch is loaded
        std::function<void()> change;
        const char* message;
        const char* focused;
    };
    TfrmParamZTA& form = openScreen();
    for (const Case& c : {
             // Confirm leaves the focus in the box, so the chemist is checked by the post.
             Case{"unknown chemist", "", [this] { user().fill("dbeQuimico", "99"); }, "Químico não cadastrado.",
                  "dbeQuimico"},
             Case{"unified analysis without control branch", "UPDATE CONTROLECQ SET IDUTILCONTANAUNI = 'S'", [] {},
                  "Filial de controle deve ser informada.", "dbeFiliCtrl"},
         }) {
        SCOPED_TRACE(c.name);
        if (*c.storedChange) database() << c.storedChange;
        chooseBranch("0001");
        dialogs.clearShown();
        user().click("sbtAlterar");
        user().click("dbcRateiaCusto");
        c.change();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(user().focused(), c.focused);
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
        EXPECT_EQ(form.cdsControle->fieldByName("IDRATEIACUSTO").asString(), "S");
        EXPECT_TRUE(form.sbtConfirmar->enabled());
        EXPECT_EQ(storedControl("IDRATEIACUSTO", "0001"), "N");
        EXPECT_EQ(std::ranges::count(busyKinds(), 1), 0) << "a save";
        user().click("sbtCancelar");
        EXPECT_EQ(form.cdsControle->fieldByName("IDRATEIACUSTO").asString(), "N");
    }
}

TEST_F(ControlRecord, ThePostEndsOnTheAnalysisPageWhereverItWasConfirmed) {
    struct Case {
        const char* page;
        const char* box;
        const char* field;
        const char* text;
    };
    TfrmParamZTA& form = openScreen();
    for (const Case& c : {Case{"tshParametros", "dbeNrDiaMinQua", "NRDIAMINQUA", "5"},
                          Case{"tshReanalise", "dbeEmailCopia", "DSCCEMAILAVISO", "cc@example.com"}}) {
        SCOPED_TRACE(c.page);
        user().selectPage(c.page);
        user().click("sbtAlterar");
        user().fill(c.box, c.text);

        user().click("sbtConfirmar");

        EXPECT_EQ(form.pgcPadrao->activePage(), form.tshAna);
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
        EXPECT_EQ(storedControl(c.field, "0001"), c.text);
    }
}

TEST_F(ControlRecord, TheSampleStorageIsCheckedOnlyWhereTheBranchLocatesItsSamples) {
    struct Case {
        const char* name;
        const char* idUtilAlmox;
        const char* idUtilLcEstq;
        bool locating;
        std::vector<std::string> messages;
        const char* focused;
    };
    TfrmParamZTA& form = openScreen();
    for (const Case& c : {
             Case{"warehouses", "S", "N", true, {"Almoxarifado deve ser informado."}, "dbeCdAlmox"},
             Case{"locations", "N", "S", true, {"Localização deve ser informada."}, "dbeCdLocal"},
             Case{"neither", "N", "N", true, {}, ""},
             Case{"samples not located", "S", "S", false, {}, ""},
         }) {
        SCOPED_TRACE(c.name);
        // Bound by reference: the values must outlive the statement, which runs at the end of the line.
        const std::string almox = c.idUtilAlmox, lcEstq = c.idUtilLcEstq;
        database() << "UPDATE CONTROLEESTQ SET IDUTILALMOX = :a, IDUTILLCESTQ = :l WHERE CDFILIAL = '0001'",
            soci::use(almox), soci::use(lcEstq);
        chooseBranch("0001");
        dialogs.clearShown();
        user().click("sbtAlterar");
        if (!c.locating) user().click("dbcControlaLocal");
        // Emptied by code: the boxes may be disabled.
        form.cdsControle->fieldByName("CDALMOXARIFE").clear();
        form.cdsControle->fieldByName("CDLOCALESTOQ").clear();

        user().click("sbtConfirmar");

        EXPECT_EQ(messages(dialogs), c.messages);
        if (c.messages.empty()) {
            EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
            EXPECT_EQ(storedControl("CDALMOXARIFE", "0001"), "<null>");
        } else {
            EXPECT_EQ(user().focused(), c.focused);
            EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
            user().click("sbtCancelar");
        }
    }
}

TEST_F(ControlRecord, ARefusedSaveDropsTheChangesOfTheRecord) {
    scriptServer().fail("SetControle", "Registro de controle bloqueado.");
    TfrmParamZTA& form = openScreen();

    user().click("sbtAlterar");
    user().fill("dbeNrDiaMinQua", "8");
    user().click("sbtConfirmar");

    EXPECT_EQ(messages(dialogs), Texts{"Registro de controle bloqueado."});
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.cdsControle->fieldByName("NRDIAMINQUA").asString(), "3");
    EXPECT_EQ(form.cdsControle->changeCount(), 0);
    EXPECT_FALSE(dialogs.busyShowing());
    EXPECT_EQ(storedControl("NRDIAMINQUA", "0001"), "3");

    chooseBranch("0002");
    dialogs.clearShown();
    user().click("sbtIncluir");
    user().click("sbtConfirmar");

    EXPECT_EQ(messages(dialogs), Texts{"Registro de controle bloqueado."});
    EXPECT_TRUE(form.cdsControle->isEmpty());
    EXPECT_TRUE(form.sbtIncluir->enabled());
    EXPECT_EQ(storedControl("CDFILIAL", "0002"), "<none>");
}

TEST_F(ControlRecord, ASaveThatCannotReachTheServerDropsTheChangesToo) {
    TfrmParamZTA& form = openScreen();
    // Nothing before the save needs the server: the branch's operation types are held already.
    user().selectPage("tshAna");
    user().selectPage("tshParametros");
    user().click("sbtAlterar");
    user().fill("dbeNrDiaMinQua", "8");
    user().clear("dbeQuimico");
    user().click("dbcControlaLocal");
    realServer().stop();

    user().click("sbtConfirmar");

    ASSERT_EQ(messages(dialogs).size(), 1u);
    EXPECT_NE(messages(dialogs)[0].find("SetControle"), std::string::npos);
    EXPECT_EQ(form.cdsControle->fieldByName("NRDIAMINQUA").asString(), "3");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_FALSE(dialogs.busyShowing());
}

TEST_F(ControlRecord, ADeletionThatReachesTheRecordIsSaved) {
    // The toolbar never offers it; a deletion by other means still goes to the server.
    TfrmParamZTA& form = openScreen();

    form.cdsControle->deleteRecord();

    EXPECT_EQ(storedControl("CDFILIAL", "0001"), "<none>");
    EXPECT_EQ(form.cdsControle->changeCount(), 0);
}

}  // namespace
