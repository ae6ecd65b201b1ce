#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/OpenDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

namespace vcl {
namespace {

using test::make;

// The reference binds to a member of scripted, so scripted has to be declared first.
struct Dialogs : ::testing::Test {
    test::WithScriptedDialogs scripted;
    ScriptedDialogs& dialogs = scripted.dialogs;
};

TEST_F(Dialogs, QuestionReturnsTheScriptedButtonAndIsRecorded) {
    dialogs.answer(mrNo);
    EXPECT_EQ(messageDlg("Confirma exclusão?", MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No}), mrNo);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog& shown = dialogs.shown().front();
    EXPECT_EQ(shown.kind, ShownDialog::Kind::Message);
    EXPECT_EQ(shown.type, MsgDlgType::Confirmation);
    EXPECT_EQ(shown.buttons, (MsgDlgButtons{MsgDlgBtn::Yes, MsgDlgBtn::No}));
    EXPECT_EQ(shown.result, mrNo);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The queued mrYes is still there afterwards, which is why allAnswersUsed() is false.
TEST_F(Dialogs, OkOnlyMessageNeedsNoAnswerAndLeavesQueuedAnswersAlone) {
    dialogs.answer(mrYes);
    showMessage("Gravado.");
    EXPECT_FALSE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Gravado."});
}

// The exception reaches the test through userClick instead of becoming a message box, and
// failure() keeps the text of the question that had no answer.
TEST_F(Dialogs, UnscriptedOrMisfittingAnswerFailsTheTestThroughAUserAction) {
    Form form;
    auto* button = make<SpeedButton>(form, nullptr, "sbtExcluir");
    button->onClick = [](Component*) {
        messageDlg("Excluir?", MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No});
    };
    form.show();
    EXPECT_THROW(button->userClick(), UnscriptedDialog);
    ASSERT_TRUE(dialogs.failure().has_value());
    EXPECT_NE(dialogs.failure()->find("Excluir?"), std::string::npos);

    // A second script replaces the fixture's, so mrOk is the one answer waiting. It is refused
    // because it matches neither Yes nor No.
    ScriptedDialogs fresh;
    application().setDialogs(&fresh);
    fresh.answer(mrOk);
    EXPECT_THROW(button->userClick(), UnscriptedDialog) << "OK is not a button of a yes/no question";
}

// The first name has no extension and gains the default one; the third already ends in .qr2 and
// stays as given, the dot in v1.0 notwithstanding.
TEST_F(Dialogs, OpenDialogKeepsTheChosenNameWithTheDefaultExtension) {
    Form form;
    auto* opd = new OpenDialog(&form);
    opd->setTitle("Modelos de Relatórios");
    opd->setDefaultExt("qr2");
    opd->setFileName("antes.qr2");
    dialogs.answerFile("/rel/modelo");
    dialogs.cancelFile();
    dialogs.answerFile("/rel/v1.0/modelo.qr2");
    EXPECT_TRUE(opd->execute());
    EXPECT_EQ(opd->fileName(), "/rel/modelo.qr2");
    EXPECT_FALSE(opd->execute());
    EXPECT_EQ(opd->fileName(), "/rel/modelo.qr2") << "cancel keeps the name";
    EXPECT_TRUE(opd->execute());
    EXPECT_EQ(opd->fileName(), "/rel/v1.0/modelo.qr2");
    EXPECT_EQ(dialogs.shown().front().caption, "Modelos de Relatórios");
}

struct Branches : Dialogs {
    ClientDataSet cds;
    DataSource dts;
    Branches() {
        dts.setDataSet(&cds);
        cds.setData(
            wire::DataPacket{{{"CDFILIAL", wire::FieldType::String, 4}, {"NMFILIAL", wire::FieldType::String, 40}},
                             {{std::string("0001"), std::string("Matriz")},
                              {std::string("0002"), std::string("Filial Sul")},
                              {std::string("0003"), std::string("Filial Norte")}}});
    }
    std::string current() { return wire::displayText(cds.fieldByName("CDFILIAL").value()); }
};

// Rows are counted from 1, so chooseRow(3) lands on "0003". With three rows, choosing row 4 is a
// fault in the script and raises, without showing a message.
TEST_F(Branches, SearchMovesTheDatasetToTheChosenRowOrLeavesItOnCancel) {
    dialogs.chooseRow(3);
    EXPECT_TRUE(dialogs.search(dts, "Filial", "Não há filial cadastrada."));
    EXPECT_EQ(current(), "0003");
    dialogs.cancelSearch();
    EXPECT_FALSE(dialogs.search(dts, "Filial", "Não há filial cadastrada."));
    EXPECT_EQ(current(), "0003");
    dialogs.chooseRow(4);
    EXPECT_THROW(dialogs.search(dts, "Filial", ""), UnscriptedDialog);
    EXPECT_TRUE(dialogs.messagesShown().empty());
}

// A closed dataset counts as an empty list. No answer is queued here, so the search must return
// false without asking for one.
TEST_F(Branches, SearchOverAnEmptyListShowsTheEmptyTextWithoutAnAnswer) {
    cds.close();
    EXPECT_FALSE(dialogs.search(dts, "Filial", "Não há filial cadastrada."));
    EXPECT_EQ(dialogs.messagesShown(), std::vector<std::string>{"Não há filial cadastrada."});
}

// The script names the field, while the record of the dialog holds the captions offered. A value
// for a field outside the offered choices raises and leaves the dataset on its row.
TEST_F(Branches, FinderGoesToTheRowHoldingTheValueOfAnOfferedField) {
    const std::vector<FindChoice> choices = {{"CDFILIAL", "Código"}, {"NMFILIAL", "Nome"}};
    dialogs.findValue("NMFILIAL", "Filial Sul");
    dialogs.findRecord(cds, choices);
    EXPECT_EQ(current(), "0002");
    EXPECT_EQ(dialogs.shown().back().choices, (std::vector<std::string>{"Código", "Nome"}));
    dialogs.findValue("NMFILIAL", "Matriz");
    EXPECT_THROW(dialogs.findRecord(cds, {{"CDFILIAL", "Código"}}), UnscriptedDialog) << "a field not offered";
    EXPECT_EQ(current(), "0002");
}

// Showing and hiding each leave an entry, hence two; neither needs an answer.
TEST_F(Dialogs, BusyAnimationIsRecordedWithItsKindAndCaption) {
    dialogs.showBusy(nullptr, 6, "Lendo");
    EXPECT_TRUE(dialogs.busyShowing());
    dialogs.hideBusy(nullptr);
    EXPECT_FALSE(dialogs.busyShowing());
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].busyKind, 6);
    EXPECT_EQ(dialogs.shown()[0].caption, "Lendo");
    EXPECT_EQ(dialogs.shown()[1].kind, ShownDialog::Kind::BusyHide);
}

}  // namespace
}  // namespace vcl
