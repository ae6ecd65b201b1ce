/*
 * Drives a small form through FormDriver by component name, as a user would, and checks the
 * messages, focus and texts that result. The form's handlers depend on each other: a change in
 * medFilial clears edtFilial, and leaving panFilial either fills edtFilial or puts the focus back
 * and aborts. Questions are answered from a script that has to be given before the click that
 * asks.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/testing/FormDriver.h"

namespace vcl {
namespace {

using test::make;
using testing::DriverError;
using testing::FormDriver;
using Texts = std::vector<std::string>;

// A branch panel whose exit checks the code, a page with one field, and a delete button asking.
struct BranchForm : Form {
    Panel* panFilial = make<Panel>(*this, nullptr, "panFilial");
    Label* lblFilial = make<Label>(*this, panFilial, "lblFilial");
    Edit* medFilial = make<Edit>(*this, panFilial, "medFilial");
    Edit* edtFilial = make<Edit>(*this, panFilial, "edtFilial");
    PageControl* pgcPadrao = make<PageControl>(*this, nullptr, "pgcPadrao");
    TabSheet* tshParametros = make<TabSheet>(*this, pgcPadrao, "tshParametros");
    Edit* dbeNrDiaMinQua = make<Edit>(*this, tshParametros, "dbeNrDiaMinQua");
    SpeedButton* sbtExcluir = make<SpeedButton>(*this, nullptr, "sbtExcluir");
    int deleted = 0;

    BranchForm() {
        medFilial->setEditMask(">aaaa;0; ");
        medFilial->setMaxLength(4);
        edtFilial->setEnabled(false);
        pgcPadrao->setTabStop(false);
        medFilial->onChange = [this](Component*) { edtFilial->setText(""); };
        // The focus goes back before the error is shown, and Abort ends the handler, so edtFilial
        // is filled only for the code "0001".
        panFilial->onExit = [this](Component*) {
            if (medFilial->text() != "0001") {
                medFilial->setFocus();
                application().dialogs().showError("Filial não cadastrada.");
                Abort();
            }
            edtFilial->setText("Matriz");
        };
        sbtExcluir->onClick = [this](Component*) {
            if (messageDlg("Confirma a exclusão?", MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No}) == mrYes)
                ++deleted;
        };
        show();
    }
};

// Members are destroyed in reverse order, so the driver goes before the form and the dialogs it
// was given.
struct Driving : ::testing::Test {
    ScriptedDialogs dialogs;
    BranchForm form;
    FormDriver user{form, dialogs};
};

TEST_F(Driving, ReadsLikeAUser) {
    // The mask turns this into "AB", which the exit check refuses.
    user.type("medFilial", "ab");
    user.pressTab();
    EXPECT_EQ(user.messagesShown(), Texts{"Filial não cadastrada."});
    EXPECT_EQ(user.focused(), "medFilial");

    user.clearMessages();
    // The box still holds the refused "AB"; the check passes only if the fill leaves exactly
    // "0001".
    user.fill("medFilial", "0001");
    user.pressTab();
    EXPECT_EQ(user.messagesShown(), Texts{});
    EXPECT_EQ(form.edtFilial->text(), "Matriz");
    // Tab passes the disabled edtFilial and the page control, which is no tab stop, and lands in
    // the first page's field.
    EXPECT_EQ(user.focused(), "dbeNrDiaMinQua");

    // The first answer leaves the counter at 0, the second brings it to 1.
    user.answer(mrNo);
    user.click("sbtExcluir");
    user.answer(mrYes);
    user.click("sbtExcluir");
    EXPECT_EQ(form.deleted, 1);
    EXPECT_EQ(user.messagesShown(), (Texts{"Confirma a exclusão?", "Confirma a exclusão?"}));
}

TEST_F(Driving, StepsAUserCannotTakeFailLoudly) {
    EXPECT_THROW(user.click("edtFilial"), DriverError);      // disabled
    EXPECT_THROW(user.type("lblFilial", "x"), DriverError);  // not an edit
    EXPECT_THROW(user.click("sbtNaoExiste"), DriverError);   // no such component
    form.panFilial->setVisible(false);
    EXPECT_THROW(user.type("medFilial", "1"), DriverError);  // hidden container
    EXPECT_EQ(form.medFilial->text(), "");
}

TEST_F(Driving, UnansweredQuestionFailsTheStep) {
    // The exception reaches the test through the click instead of being shown as a handler's
    // error.
    EXPECT_THROW(user.click("sbtExcluir"), UnscriptedDialog);
    EXPECT_EQ(form.deleted, 0);
}

TEST(FormDriver, RestoresTheDialogServiceItReplaced) {
    ScriptedDialogs outer;
    application().setDialogs(&outer);
    {
        // The block ends the driver's life early, since its destruction is what brings the outer
        // service back.
        ScriptedDialogs inner;
        Form form;
        FormDriver user(form, inner);
        EXPECT_EQ(application().dialogsOrNull(), &inner);
    }
    EXPECT_EQ(application().dialogsOrNull(), &outer);
    // The outer dialogs are a local about to be destroyed, so the application must let go of them.
    application().setDialogs(nullptr);
}

}  // namespace
}  // namespace vcl
