// Choosing the branch in the branch panel, checking it and loading its data.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "host/Settings.h"
#include "host/forms/ButtonFlat.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;

namespace {

using Texts = std::vector<std::string>;

using BranchPanel = ScreenTest;

TEST_F(BranchPanel, EnteringTheFieldEmptiesTheControlRecordAtOnce) {
    TfrmParamZTA& form = openScreen();
    // Makes sure the record of 0001 was loaded, so the empty box further down is the work of
    // entering the field.
    ASSERT_EQ(form.dbeNrDiaMinQua->text(), "3");

    user().focus("medFilial");

    // The dataset is closed, not just blanked, and with no record open neither button has anything
    // to work on.
    EXPECT_FALSE(form.cdsControle->active());
    EXPECT_EQ(form.dbeNrDiaMinQua->text(), "");
    EXPECT_FALSE(form.sbtIncluir->enabled());
    EXPECT_FALSE(form.sbtAlterar->enabled());
}

TEST_F(BranchPanel, CodesAreUpperCasedAndBroughtToFourCharactersBeforeTheLookup) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* name;
    };
    TfrmParamZTA& form = openScreen();
    // 0001 comes last so that the warehouse box has to be enabled again after two branches that
    // left it disabled.
    for (const Case& c :
         {Case{"2", "0002", "Filial Norte"}, Case{"ab", "00AB", "Filial Sul"}, Case{"0001", "0001", "Matriz"}}) {
        SCOPED_TRACE(c.typed);
        chooseBranch(c.typed);
        EXPECT_EQ(form.medFilial->text(), c.shown);
        EXPECT_EQ(form.edtFilial->text(), c.name);
        ASSERT_TRUE(form.cdsControle->active());
        // Only 0001 has a control record in the fixture; for the others the dataset opens without
        // rows. The std::string makes this a comparison of text and not of two pointers.
        const bool withRecord = c.shown == std::string("0001");
        EXPECT_EQ(column(*form.cdsControle, "CDFILIAL"), withRecord ? Texts{"0001"} : Texts{});
        // Enabled from the record and the stock flags, both loaded by then.
        EXPECT_EQ(form.dbeCdAlmox->enabled(), withRecord);
        EXPECT_TRUE(messages(dialogs).empty());
    }
}

TEST_F(BranchPanel, UnknownOrEmptyBranchIsRefusedWithTheFocusBackAndNothingLoaded) {
    struct Case {
        const char* typed;
        const char* message;
    };
    TfrmParamZTA& form = openScreen();
    for (const Case& c : {Case{"9999", "Filial não cadastrada."}, Case{"", "Filial deve ser informada."}}) {
        SCOPED_TRACE(c.message);
        // Each round begins with 0001 loaded, so there is a name to lose and a report row to keep.
        chooseBranch("0001");
        dialogs.clearShown();

        if (*c.typed)
            chooseBranch(c.typed);
        else {
            user().clear("medFilial");
            user().pressTab();
        }

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(user().focused(), "medFilial");
        EXPECT_EQ(form.edtFilial->text(), "");
        // Entering the field had already closed the record, and a refusal does not bring it back.
        EXPECT_FALSE(form.cdsControle->active());
        // What was loaded for the branch before stays.
        EXPECT_EQ(column(*form.cdsPermiRel, "CDRELATORIO"), Texts{"REL00001"});
        EXPECT_FALSE(dialogs.busyShowing());
    }
}

TEST_F(BranchPanel, ChoosingInTheSearchFillsCodeAndNameAndLoadsOnLeaving) {
    TfrmParamZTA& form = openScreen();
    user().focus("medFilial");
    // Row 2 of the search is 0002, counted from one.
    user().chooseRow(2);

    user().click("btpFilial");

    EXPECT_EQ(form.medFilial->text(), "0002");
    EXPECT_EQ(form.edtFilial->text(), "Filial Norte");
    // The search only fills the two boxes. Until the field is left the control record stays closed
    // and the report list is still that of 0001.
    EXPECT_FALSE(form.cdsControle->active());
    EXPECT_EQ(column(*form.cdsPermiRel, "CDRELATORIO"), Texts{"REL00001"});

    user().pressTab();

    EXPECT_TRUE(form.cdsControle->active());
    // The fixture holds no report permission for 0002, so an empty list proves that the load has
    // run.
    EXPECT_TRUE(form.cdsPermiRel->isEmpty());
}

TEST_F(BranchPanel, EveryLeaveReadsTheBranchAgainAndEndsOnTheFirstPage) {
    TfrmParamZTA& form = openScreen();
    // Starts away from the first page, or the return to it would not be seen.
    user().selectPage("tbsRel");
    // Changed behind the open form, from 3 to 12: choosing the same branch again must read the
    // table and not reuse what was loaded.
    database() << "UPDATE CONTROLECQ SET NRDIAMINQUA = '12' WHERE CDFILIAL = '0001'";

    chooseBranch("0001");

    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshParametros);
    EXPECT_EQ(column(*form.cdsControle, "NRDIAMINQUA"), Texts{"12"});
    EXPECT_TRUE(form.sbtModelo->enabled());
}

TEST_F(BranchPanel, AFailingLoadCallKeepsWhatCameBeforeItAndSkipsTheRest) {
    // Starts on 0002, whose schedule and report data differ from those of 0001, so data left
    // standing can be told from data newly read.
    host::hostSettings().branch = "0002";
    ScriptedServer& server = scriptServer();
    TfrmParamZTA& form = openScreen();
    ASSERT_EQ(column(*form.cdsConsAgenda, "SITUACAOCONSUL"), Texts{"Não agendado"});
    user().selectPage("tshReanalise");
    // Set only after the screen has opened, so the first load, for 0002, succeeds.
    server.fail("getConsGeraReana", "Agenda indisponível.");

    chooseBranch("0001");

    EXPECT_EQ(messages(dialogs), Texts{"Agenda indisponível."});
    EXPECT_FALSE(dialogs.busyShowing());
    // The control record and the stock flags are read before the failing call and therefore
    // already belong to 0001.
    EXPECT_EQ(column(*form.cdsControle, "CDFILIAL"), Texts{"0001"});
    EXPECT_EQ(column(*form.cdsControlEstq, "IDUTILLCESTQ"), Texts{"S"});
    // The failing call and the one after it leave the data of 0002.
    EXPECT_EQ(column(*form.cdsConsAgenda, "SITUACAOCONSUL"), Texts{"Não agendado"});
    EXPECT_TRUE(form.cdsPermiRel->active());
    EXPECT_TRUE(form.cdsPermiRel->isEmpty());
    // A complete load ends on the first page; this one broke off earlier, so the page chosen above
    // stays.
    EXPECT_EQ(form.pgcPadrao->activePage(), form.tshReanalise);
    // The warehouse box still follows the stock flags of 0002, as the record was loaded before them.
    EXPECT_FALSE(form.dbeCdAlmox->enabled());
}

}  // namespace
