// "Enviar Email" on the "Reanálise" page: the boxes it needs, the server's expiry-warning routine run
// under the busy animation, and its answer shown as information or as the success message.
#include <ctime>

#include "SmtpSink.h"
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "host/Settings.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;
using server::warnings::fixtures::SmtpSink;
using vcl::DataSetState;
using vcl::ShownDialog;
using Texts = std::vector<std::string>;

namespace {

// Presses "Enviar Email" as a user would and checks the dialogs, the dataset state and the stored
// rows that follow. The fixture opens the screen on tshReanalise and then clears the recorded
// dialogs, so what a test reads afterwards comes from its own actions. The answer to the button
// has three sources here: the real routine working on rows written by SQL, a scripted answer or
// failure for EnviaEmailAnaVenc, and a second server that has a mail relay. Whatever the server is
// to find or answer is set up before openOnAlerts().
const std::string kSuccess = "A rotina de aviso de vencimento da análise foi gerada com sucesso.";

class ExpiryAlerts : public ScreenTest {
protected:
    // An approved analysis of 0001 that expires in two days, within the branch's five days of notice.
    void addAnalysisDueSoon() {
        // Two days are 2 * 24 * 3600 = 172800 seconds, added to the current time so that the row
        // stays within the notice period whenever the test runs.
        const std::time_t inTwoDays = std::time(nullptr) + std::time_t{2} * 24 * 3600;
        // localtime returns a pointer to storage that later calls reuse, so the value is copied
        // before it is changed.
        std::tm expiry = *std::localtime(&inTwoDays);
        // At noon, a clock change of an hour either way still leaves the expiry on the same
        // calendar day.
        expiry.tm_hour = 12;
        expiry.tm_min = expiry.tm_sec = 0;
        // The date is bound as a value, so its text format plays no part. SOCI runs the statement
        // at the end of the full expression, while expiry is still alive.
        database()
            << "INSERT INTO ANALISE (CDFILIAL, NRANALISE, CDPRODUTO, NMPRODUTO, NRLOTE, DTVENCIMENTO,"
               " IDSITANALISE) VALUES ('0001', 101, '000145', 'Ácido cítrico anidro', 'L2405-017', :expiry, '2')",
            soci::use(expiry);
    }
    TfrmParamZTA& openOnAlerts() {
        TfrmParamZTA& screen = openScreen();
        user().selectPage("tshReanalise");
        // Opening the screen may show dialogs of its own. Without this they would be counted among
        // those of the run.
        dialogs.clearShown();
        return screen;
    }
    // Copies are returned in the order shown, so a result stays valid after dialogs.clearShown().
    std::vector<ShownDialog> shown(ShownDialog::Kind kind) const {
        std::vector<ShownDialog> found;
        for (const ShownDialog& d : dialogs.shown())
            if (d.kind == kind) found.push_back(d);
        return found;
    }
    // The one message box the run ended with, shown as information with OK alone.
    std::string informationShown() const {
        const auto boxes = shown(ShownDialog::Kind::Message);
        // A wrong number of boxes becomes part of the returned text, such as "(2 message boxes)",
        // so the caller's comparison fails and says why. It also keeps boxes[0] from being read
        // when there is none.
        if (boxes.size() != 1) return "(" + std::to_string(boxes.size()) + " message boxes)";
        // These are EXPECT checks because an ASSERT returns without a value and cannot be used in
        // a function that returns a string.
        EXPECT_EQ(boxes[0].type, vcl::MsgDlgType::Information);
        EXPECT_EQ(boxes[0].buttons, vcl::MsgDlgButtons{vcl::MsgDlgBtn::OK});
        return boxes[0].text;
    }
};

TEST_F(ExpiryAlerts, ARunNeedsARecipientAndDaysOfNoticeShownInTheBoxes) {
    struct Case {
        const char* step;
        const char* recipients;  // typed last unless the days box is the one left empty
        const char* days;
        const char* message;
        const char* focused;
    };
    const char* noRecipient = "Email para aviso de reanálise deve ser informado.";
    const char* noDays =
        "Qtde. de dias para aviso de vencimento da análise deve ser informado. Se o valor for informado zero o "
        "sistema avisa no dia do vencimento da análise, se for informado nulo não avisa.";
    TfrmParamZTA& form = openOnAlerts();
    // The "neither" case expects the recipient's message, which fixes the order: the recipient is
    // checked before the days. Blanks count as no recipient.
    for (const Case& c :
         {Case{"no recipient", "", "5", noRecipient, "dbeEmails"},
          Case{"blanks only", "   ", "5", noRecipient, "dbeEmails"}, Case{"neither", "", "", noRecipient, "dbeEmails"},
          Case{"no days", "cq@example.com", "", noDays, "dbeDiasAviso"}}) {
        SCOPED_TRACE(c.step);
        const auto put = [this](const char* box, const char* text) {
            *text ? user().fill(box, text) : user().clear(box);
        };
        // Where one box is missing, it is dealt with first and the other is typed last. The focus
        // is then in the good box at the click, and finding it in the missing one shows that the
        // refusal moved it.
        if (*c.days) {
            put("dbeEmails", c.recipients);
            put("dbeDiasAviso", c.days);
        } else {
            put("dbeDiasAviso", c.days);
            put("dbeEmails", c.recipients);
        }

        user().click("btnEnviaEmail");

        EXPECT_EQ(messages(dialogs), Texts{c.message});
        EXPECT_EQ(user().focused(), c.focused);
        EXPECT_TRUE(shown(ShownDialog::Kind::BusyShow).empty()) << "the routine must not run";
        // Typing put the record in Edit, and the refusal neither posts nor cancels it. The text is
        // kept as typed, the three blanks included.
        EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
        EXPECT_EQ(form.dbeEmails->text(), c.recipients);
        // Drops the typed texts so that the next case starts from the stored record and an empty
        // dialog list.
        form.cdsControle->cancel();
        dialogs.clearShown();
    }
}

TEST_F(ExpiryAlerts, AnAddressTheRoutineCouldNotUseIsRefusedOnSave) {
    TfrmParamZTA& form = openOnAlerts();
    user().fill("dbeEmails", "qualidade@");
    user().click("sbtConfirmar");

    const Texts shownMessages = messages(dialogs);
    ASSERT_EQ(shownMessages.size(), 1u);
    // The message is searched for the part that names the address and the box, so other text
    // around it does not matter.
    EXPECT_NE(shownMessages[0].find("E-mail inválido \"qualidade@\" no e-mail para aviso de reanálise."),
              std::string::npos)
        << shownMessages[0];
    // The refused save left the stored recipient as it was.
    EXPECT_EQ(storedControl("DSEMAILAVISO", "0001"), "cq@example.com");

    dialogs.clearShown();
    user().selectPage("tshReanalise");
    // Two addresses separated by a semicolon pass the same check and are stored exactly as typed.
    user().fill("dbeEmailCopia", "auditoria@example.com; gerencia@example.com");
    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), Texts{});
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(storedControl("DSCCEMAILAVISO", "0001"), "auditoria@example.com; gerencia@example.com");
}

TEST_F(ExpiryAlerts, TheRoutineWorksOnTheSavedSettingsAndItsLinesAreShownAsInformation) {
    database() << "UPDATE CONTROLECQ SET DSEMAILAVISO = NULL WHERE CDFILIAL = '0001'";
    // A second branch with an unusable address gives the answer a line of its own, next to the one
    // for branch 0001, which has no address.
    database() << "INSERT INTO CONTROLECQ (CDFILIAL, DSEMAILAVISO, NRDIASAVISO) VALUES ('0002', 'qualidade@', 3)";
    TfrmParamZTA& form = openOnAlerts();
    // The address is typed but not saved. The answer still reports branch 0001 as having none,
    // which shows that the routine reads the database and not the boxes.
    user().fill("dbeEmails", "novo@example.com");
    user().fill("dbeDiasAviso", "0");  // zero is a value: the box is not empty

    user().click("btnEnviaEmail");

    EXPECT_EQ(
        informationShown(),
        "Filial 0001 - Matriz: nenhum e-mail para aviso de reanálise informado; o aviso não foi gerado.\n"
        "Filial 0002 - Filial Norte: e-mail inválido \"qualidade@\" no e-mail para aviso; o aviso não foi gerado.\n"
        "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.");
    // The run posts nothing: what was typed stays pending and the server still holds no recipient.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(form.dbeEmails->text(), "novo@example.com");
    // The column is expected to be null, and SOCI throws when a null is fetched without an
    // indicator to receive it.
    soci::indicator recipients{};
    std::string stored;
    database() << "SELECT DSEMAILAVISO FROM CONTROLECQ WHERE CDFILIAL = '0001'", soci::into(stored, recipients);
    EXPECT_EQ(recipients, soci::i_null);
}

TEST_F(ExpiryAlerts, AWarningLeftWaitingForWantOfARelayIsToldNotReportedAsSuccess) {
    addAnalysisDueSoon();
    openOnAlerts();

    user().click("btnEnviaEmail");

    // The one analysis added above is the "1 aviso" of the text.
    EXPECT_EQ(informationShown(), "Nenhum servidor SMTP configurado: 1 aviso de vencimento aguardando envio.");
    const auto busy = shown(ShownDialog::Kind::BusyShow);
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0].busyKind, 6);
    EXPECT_EQ(busy[0].caption, "Verificando aviso de vencimento de reanálise...");
    // The animation is down before the answer is shown.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    // With three dialogs in total, one of them the busy show and one the message, the middle one
    // has to be the hide.
    EXPECT_EQ(dialogs.shown()[1].kind, ShownDialog::Kind::BusyHide);
}

TEST_F(ExpiryAlerts, AWarningDeliveredThroughTheRelayEndsWithTheSuccessMessage) {
    // Declared before the server that sends to it, so it is destroyed after that server.
    SmtpSink relay;
    server::app::Config config;
    config.database = host::hostSettings().database;
    config.logCalls = false;
    config.smtp = server::warnings::SmtpRelay{relay.url(), "avisos@example.com", "", ""};
    server::app::Application serverWithRelay(config);
    // Set before the screen opens, so that its calls go to the server with the relay.
    host::hostSettings().serverPort = serverWithRelay.port();
    addAnalysisDueSoon();
    openOnAlerts();

    user().click("btnEnviaEmail");

    EXPECT_EQ(informationShown(), kSuccess);
    ASSERT_EQ(relay.messages().size(), 1u);
    // Nothing was typed in this test: the recipient comes from the stored control record.
    EXPECT_EQ(relay.messages()[0].recipients, Texts{"cq@example.com"});
    EXPECT_FALSE(dialogs.busyShowing());

    // The second run finds the same analysis, already warned of, and sends nothing: the relay's
    // count stays at 1.
    dialogs.clearShown();
    user().click("btnEnviaEmail");
    EXPECT_EQ(informationShown(), "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.")
        << "a run with nothing due is told from one that sent";
    EXPECT_EQ(relay.messages().size(), 1u);
    // serverWithRelay is a local and ends with the test body, before the fixture is torn down, so
    // the screen is closed while its server still runs.
    closeScreen();
}

TEST_F(ExpiryAlerts, AnAnswerOfLineBreaksAloneIsShownAndNotTakenForSuccess) {
    scriptServer().answer("EnviaEmailAnaVenc", std::string("\n\n"));
    openOnAlerts();

    user().click("btnEnviaEmail");

    // The text arrives untrimmed: two line breaks sent, the same two in the box.
    EXPECT_EQ(informationShown(), "\n\n");
}

TEST_F(ExpiryAlerts, AFailedCallReachesTheErrorDisplayAndLeavesTheScreenAsItWas) {
    scriptServer().fail("EnviaEmailAnaVenc", "Banco de dados indisponível");
    TfrmParamZTA& form = openOnAlerts();
    user().fill("dbeEmails", "novo@example.com");

    user().click("btnEnviaEmail");

    const auto errors = shown(ShownDialog::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("Banco de dados indisponível"), std::string::npos) << errors[0].text;
    EXPECT_TRUE(shown(ShownDialog::Kind::Message).empty());
    // The animation has to come down on the failing path too, or it would stay over the screen.
    EXPECT_FALSE(dialogs.busyShowing());
    // The typed address is still pending after the error, so the user can try again or cancel.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(form.dbeEmails->text(), "novo@example.com");
}

}  // namespace
