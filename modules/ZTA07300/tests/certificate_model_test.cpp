// The finished-product certificate group: the model controls follow the certificate box, the model
// file is chosen in the file dialog, and "Editar Modelos" opens the model in the report designer
// with the settings the outgoing-fiscal-documents server gives for it.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "cli_ZTA07300.h"
#include "host/HostDisplay.h"
#include "host/Settings.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/ButtonFlat.h"
#include "samples_fixture.h"
#include "schema/Schema.h"
#include "vcl/Label.h"
#include "vcl/OpenDialog.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;

namespace {

using vcl::DataSetState;
using Texts = std::vector<std::string>;

// No such file is expected on this machine. Tests that need the designer to open first store
// another path with storeExistingModel.
const char* const kStoredModel = "/modelos/certificado.qr2";  // what branch 0001's record names

// Replaces the host display and the report directory, both shared by the whole process, for the
// length of one test and gives the test a folder of its own for model files. Whatever the
// constructor sets here, the destructor has to put back, or later tests would inherit it.
class CertificateModel : public SampleStorageTest {
protected:
    CertificateModel() {
        host::setHostDisplay(&designer);
        host::hostSettings().reportDir = "/relatorios/";
        std::filesystem::create_directories(folder_);
    }
    // The display is unhooked first because designer is a member and is destroyed right after this
    // body; the host must not keep a pointer to it.
    ~CertificateModel() override {
        host::setHostDisplay(nullptr);
        host::hostSettings().reportDir = previousReportDir_;
        std::filesystem::remove_all(folder_);
    }

    bool modelControlsEnabled() {
        TfrmParamZTA& f = form();
        return f.lblCertPrAcab->enabled() && f.dbeCertPrAcab->enabled() && f.btpCertPrAcab->enabled();
    }
    // Not the negation of modelControlsEnabled: that one is false as soon as a single control is
    // off, while this asks for all three to be off.
    bool modelControlsDisabled() {
        TfrmParamZTA& f = form();
        return !f.lblCertPrAcab->enabled() && !f.dbeCertPrAcab->enabled() && !f.btpCertPrAcab->enabled();
    }
    // A model file on this machine, named in branch 0001's record.
    void storeExistingModel(const std::string& name) {
        const std::filesystem::path file = folder_ / name;
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before its path goes into the record.
        std::ofstream(file) << "model";
        storeControl("CDRELMODECERPRAC", file.string());
    }
    // The model the outgoing-fiscal-documents server knows, with its last change.
    void registerModel(const std::string& name, wire::DateTime changed) {
        server::schema::insert(database(), "MODELORELATORIO", {name, changed});
    }

    // What the host's own designer window was asked to show.
    host::HeadlessHostDisplay designer;

private:
    // Initialised before the constructor's body runs, so it keeps the directory that was set
    // before "/relatorios/" replaced it.
    std::string previousReportDir_ = host::hostSettings().reportDir;
    // Process id and test name together keep test processes running side by side from deleting
    // each other's files.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("zta07300-models-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// ---- The model controls -------------------------------------------------------------------------

TEST_F(CertificateModel, ClearingTheCertificateDropsTheModel) {
    TfrmParamZTA& form = openScreen();
    ASSERT_TRUE(modelControlsEnabled());
    ASSERT_EQ(form.dbeCertPrAcab->text(), kStoredModel);

    // The click takes the loaded record into edit and unticks the certificate in one go; the path
    // goes with it.
    user().click("dbcCertPrAcab");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(form.dbeCertPrAcab->text(), "");
    EXPECT_TRUE(modelControlsDisabled());

    // Ticking again frees the controls but does not restore the path.
    user().click("dbcCertPrAcab");
    EXPECT_TRUE(modelControlsEnabled());
    EXPECT_EQ(form.dbeCertPrAcab->text(), "");

    // A certificate without a model is accepted: the post shows no message and stores the flag S
    // beside an empty path.
    user().click("sbtConfirmar");
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(storedControl("IDCERPRACABDANFE"), "S");
    EXPECT_TRUE(storedEmpty("CDRELMODECERPRAC"));
}

TEST_F(CertificateModel, TheEmailBoxJudgesTheCertificateBox) {
    struct Case {
        const char* certificate;
        bool modelKept;
    };
    // The click on the e-mail box is the same in both rounds; only the stored certificate flag
    // differs. With S the path survives, with N it is dropped although the certificate box was not
    // touched.
    for (const Case& c : {Case{"S", true}, Case{"N", false}}) {
        SCOPED_TRACE(std::string("certificate ") + c.certificate);
        dialogs.clearShown();
        storeControl("IDCERPRACABDANFE", c.certificate);
        storeControl("CDRELMODECERPRAC", kStoredModel);
        storeControl("IDENVIAEMAILNF", "N");
        TfrmParamZTA& form = openScreen();
        // A record without certificate may still name a model: it shows, but cannot be changed.
        ASSERT_EQ(form.dbeCertPrAcab->text(), kStoredModel);
        EXPECT_EQ(form.dbeCertPrAcab->enabled(), c.modelKept);

        user().click("DBCheckBox1");
        EXPECT_EQ(form.dbeCertPrAcab->text(), c.modelKept ? kStoredModel : "");
        user().click("sbtConfirmar");

        EXPECT_TRUE(messages(dialogs).empty());
        EXPECT_EQ(storedControl("IDENVIAEMAILNF"), "S");
        EXPECT_EQ(!storedEmpty("CDRELMODECERPRAC"), c.modelKept);
        // The next round writes new values to the table, which only a newly opened form will load.
        closeScreen();
    }
}

TEST_F(CertificateModel, EditarModelosIsOfferedOnlyWhileTheRecordIsNotEdited) {
    TfrmParamZTA& form = openScreen();
    ASSERT_TRUE(form.sbtModelo->enabled());

    user().click("sbtAlterar");
    EXPECT_FALSE(form.sbtModelo->enabled());
    EXPECT_EQ(form.dbeCertPrAcab->text(), kStoredModel);  // the rules touch no path
    EXPECT_TRUE(modelControlsEnabled());
    user().click("sbtCancelar");
    EXPECT_TRUE(form.sbtModelo->enabled());

    // The second way into edit, by changing a box and not by the button. Both ways must turn
    // "Editar Modelos" off, and both ways out, cancelling and posting, must turn it on again.
    user().click("dbcRateiaCusto");
    EXPECT_FALSE(form.sbtModelo->enabled());
    user().click("sbtConfirmar");
    EXPECT_TRUE(form.sbtModelo->enabled());
}

// ---- The model file -----------------------------------------------------------------------------

TEST_F(CertificateModel, TheChosenFileIsWhatTheRecordStores) {
    TfrmParamZTA& form = openScreen();

    user().answerFile("/novos/modelo2.qr2");
    user().click("btpCertPrAcab");

    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);
    EXPECT_EQ(form.dbeCertPrAcab->text(), "/novos/modelo2.qr2");
    // The folder is that of the old model, since it is taken from the box before the dialog opens
    // and the new path arrives.
    EXPECT_EQ(form.opdDiretorio->initialDir(), "/modelos");
    user().click("sbtConfirmar");
    EXPECT_TRUE(messages(dialogs).empty());
    EXPECT_EQ(storedControl("CDRELMODECERPRAC"), "/novos/modelo2.qr2");

    // Cancelled: nothing changes.
    user().selectPage("tshParametros");  // the post ends on the "Análise" page
    user().cancelFile();
    user().click("btpCertPrAcab");
    // Still browsing: opening the dialog does not start an edit, only a chosen file does.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.dbeCertPrAcab->text(), "/novos/modelo2.qr2");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(CertificateModel, TheFileDialogOpensInTheFolderOfTheModelInTheBox) {
    struct Case {
        const char* model;
        const char* folder;
    };
    TfrmParamZTA& form = openScreen();
    // Set once and by hand to show that an empty box leaves the folder as it was. This is why the
    // empty case has to come first in the table.
    form.opdDiretorio->setInitialDir("/anterior");
    // Slashes and backslashes both count as separators. A deeper folder loses its closing
    // separator, /modelos/2025/cert.qr2 giving /modelos/2025, but a root keeps it, as in / and
    // C:\. A bare file name has no folder, and the one from the case before is not kept.
    for (const Case& c :
         {Case{"", "/anterior"}, Case{"/modelos/2025/cert.qr2", "/modelos/2025"}, Case{"/cert.qr2", "/"},
          Case{"C:\\Modelos\\cert.qr2", "C:\\Modelos"}, Case{"C:\\cert.qr2", "C:\\"}, Case{"cert.qr2", ""}}) {
        SCOPED_TRACE(c.model);
        if (*c.model)
            user().fill("dbeCertPrAcab", c.model);
        else
            user().clear("dbeCertPrAcab");

        user().cancelFile();
        user().click("btpCertPrAcab");

        EXPECT_EQ(form.opdDiretorio->initialDir(), c.folder);
        // Takes back the typed path, so each case starts from the stored record and not from an
        // open edit.
        user().click("sbtCancelar");
    }
}

TEST_F(CertificateModel, APathLongerThanTheRecordKeepsIsRefused) {
    TfrmParamZTA& form = openScreen();
    dialogs.clearShown();

    // 9 characters of folder, 245 of name and 4 of extension make 258, over the limit of 250.
    user().answerFile("/modelos/" + std::string(245, 'm') + ".qr2");
    user().click("btpCertPrAcab");

    EXPECT_EQ(messages(dialogs), Texts{"O caminho do modelo de certificado deve ter no máximo 250 caracteres."});
    // The length is judged before the edit starts, so a refusal leaves nothing to cancel.
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(form.dbeCertPrAcab->text(), kStoredModel);
}

// ---- Editar Modelos -----------------------------------------------------------------------------

TEST_F(CertificateModel, TheDesignerOpensTheServersModelInTheReportDirectory) {
    const wire::DateTime changed = wire::DateTime::fromParts(2025, 11, 3, 14, 5, 9);
    // Registered in capitals while the file stored next is in small letters, so the name passed to
    // the designer shows which of the two it came from.
    registerModel("CERTIFICADO.QR2", changed);
    storeExistingModel("certificado.qr2");
    openScreen();

    user().click("sbtModelo");

    EXPECT_TRUE(messages(dialogs).empty());
    ASSERT_EQ(designer.designed.size(), 1u);
    // The existence test is made on the stored path; the designer gets the name as the server
    // spells it, in the report directory.
    EXPECT_EQ(designer.designed[0].file, "/relatorios/CERTIFICADO.QR2");
    EXPECT_EQ(designer.designed[0].dateTime, changed);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the string open.
    EXPECT_EQ(designer.designed[0].connectString.rfind("sqlite:", 0), 0u) << designer.designed[0].connectString;
}

TEST_F(CertificateModel, AModelMissingOnThisMachineIsReported) {
    TfrmParamZTA& form = openScreen();
    ASSERT_FALSE(std::filesystem::exists(kStoredModel));

    user().click("sbtModelo");

    // An assertion, because back() on the next line needs at least one dialog.
    ASSERT_EQ(messages(dialogs), Texts{"O arquivo não existe."});
    const vcl::ShownDialog& shown = dialogs.shown().back();
    EXPECT_EQ(shown.type, vcl::MsgDlgType::Error);
    EXPECT_EQ(shown.buttons, vcl::MsgDlgButtons{vcl::MsgDlgBtn::OK});
    EXPECT_TRUE(designer.designed.empty());
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
}

TEST_F(CertificateModel, AReplyWithoutTwoLinesKeepsTheSettingsOfTheLastRun) {
    const wire::DateTime changed = wire::DateTime::fromParts(2025, 11, 3, 14, 5, 9);
    registerModel("certificado.qr2", changed);
    storeExistingModel("certificado.qr2");
    ScriptedServer& server = scriptServer();
    openScreen();

    user().click("sbtModelo");  // the real server's two lines
    // From here on the server replies with one line and no line break. The designer must still
    // open, with the connection and time stamp the first click left in the form.
    server.answer("RetornaRel", std::string("uma linha só"));
    user().click("sbtModelo");

    ASSERT_EQ(designer.designed.size(), 2u);
    EXPECT_EQ(designer.designed[1].dateTime, changed);
    EXPECT_EQ(designer.designed[1].connectString, designer.designed[0].connectString);

    // A new form starts from nothing.
    closeScreen();
    // The one-line answer still stands, so this form has never received settings and passes on
    // empty ones.
    openScreen();
    user().click("sbtModelo");
    ASSERT_EQ(designer.designed.size(), 3u);
    EXPECT_EQ(designer.designed[2].dateTime, wire::DateTime{});
    EXPECT_EQ(designer.designed[2].connectString, "");
    EXPECT_TRUE(messages(dialogs).empty());
}

TEST_F(CertificateModel, ABadTimeStampOrAFailedCallKeepsTheDesignerClosed) {
    storeExistingModel("certificado.qr2");
    ScriptedServer& server = scriptServer();
    openScreen();
    // A valid stamp has 14 digits, year to second: 20251103140509 is 3 November 2025, 14:05:09.
    // The four bad ones have month 13, 29 February in a year that is no leap year, only 13 digits,
    // and a letter O in place of a zero.
    for (const char* stamp : {"20251303140509", "20250229120000", "2025110314050", "2025110314O509"}) {
        SCOPED_TRACE(stamp);
        server.answer("RetornaRel", std::string("sqlite:/dados/zta.db\r\n") + stamp);
        dialogs.clearShown();

        user().click("sbtModelo");

        EXPECT_EQ(messages(dialogs).size(), 1u);
        // The list is not emptied between rounds, so it also shows that no earlier stamp opened
        // the designer.
        EXPECT_TRUE(designer.designed.empty());
    }

    server.fail("RetornaRel", "Modelo bloqueado.");
    dialogs.clearShown();
    user().click("sbtModelo");
    // A failed call shows the server's own text, while for a bad stamp only the number of messages
    // is fixed.
    EXPECT_EQ(messages(dialogs), Texts{"Modelo bloqueado."});
    EXPECT_TRUE(designer.designed.empty());
}

}  // namespace
