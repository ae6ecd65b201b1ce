/*
 * Works a small derived screen through the buttons and menu items of its base form. It checks that
 * the base reaches the derived overrides, keeps its commands in step with the record state and
 * acts on the data set behind dtsPadrao. A state change in cdsTeste reaches the form through
 * dtsPadrao, and commands() reads the resulting enabled states. The fixture creates and shows the
 * form, loads two rows and then empties the call log, so a test finds only its own calls there.
 */
#include <gtest/gtest.h>

#include "host/forms/PadraoSimples.h"
#include "vcl/Application.h"
#include "vcl/Menu.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"
#include "vcl/testing/FormDriver.h"

namespace {

using namespace host;

// A screen on the base form: its record list on dtsPadrao, and a log of the handlers it
// overrides (each calls the base version).
class TfrmTeste : public TfrmPadraoSimples {
public:
    explicit TfrmTeste(vcl::Component* owner) : TfrmPadraoSimples(owner) {
        cdsTeste = new vcl::ClientDataSet(this);
        cdsTeste->setName("cdsTeste");
        cdsTeste->addStringField("CDFILIAL", 4);
        cdsTeste->addStringField("NMFILIAL", 40);
        dtsPadrao->setDataSet(cdsTeste);
    }
    // Frees the owned components while the overrides and calls still exist. Left to the base
    // destructor, an event raised during teardown would find the derived part already gone.
    ~TfrmTeste() override { destroyComponents(); }

    void FormCreate(vcl::Component* sender) override {
        log("FormCreate", sender);
        TfrmPadraoSimples::FormCreate(sender);
    }
    void sbtIncluirClick(vcl::Component* sender) override {
        log("sbtIncluirClick", sender);
        TfrmPadraoSimples::sbtIncluirClick(sender);
    }
    void dtsPadraoStateChange(vcl::Component* sender) override {
        log("dtsPadraoStateChange", sender);
        TfrmPadraoSimples::dtsPadraoStateChange(sender);
    }

    void load(const std::vector<const char*>& codes) {
        // Rows must follow the order in which the constructor added the fields: code, then name.
        // With no codes the packet has columns but no rows, which gives an open, empty list.
        wire::DataPacket packet{cdsTeste->fieldDefs(), {}};
        for (const char* code : codes)
            packet.rows.push_back({wire::Value(std::string(code)), wire::Value("Filial " + std::string(code))});
        cdsTeste->setData(packet);
    }
    std::string code() const { return cdsTeste->fieldByName("CDFILIAL").asString(); }

    vcl::ClientDataSet* cdsTeste;
    std::vector<std::string> calls;

private:
    // Each override logs before it calls the base version, so a click stands in calls ahead of the
    // state change it causes.
    void log(const char* handler, vcl::Component* sender) {
        calls.push_back(std::string(handler) + " " + sender->name());
    }
};

class PadraoSimplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        form->show();
        form->load({"0001", "0002"});
        form->calls.clear();
    }
    void TearDown() override {
        // A form closed by its own button is already freed, and deleting it again would be a
        // double free.
        if (!freed) delete form;
    }

    // The enabled state of the commands, as "IAEPVCO" letters (include, alter, delete, search,
    // refresh, cancel, confirm) or '-' for disabled; checks that buttons and menu items agree.
    std::string commands() const {
        // The order must match the letters below, since one index picks both the pair and its
        // letter.
        const std::pair<vcl::Control*, vcl::MenuItem*> pairs[] = {
            {form->sbtIncluir, form->mnuIncluir},     {form->sbtAlterar, form->mnuAlterar},
            {form->sbtExcluir, form->mnuExcluir},     {form->sbtProcurar, form->mnuProcurar},
            {form->sbtVerificar, form->mnuVerificar}, {form->sbtCancelar, form->mnuCancelar},
            {form->sbtConfirmar, form->mnuConfirmar},
        };
        std::string letters;
        for (std::size_t i = 0; i < std::size(pairs); ++i) {
            EXPECT_EQ(pairs[i].first->enabled(), pairs[i].second->enabled()) << pairs[i].first->name();
            letters += pairs[i].first->enabled() ? "IAEPVCO"[i] : '-';
        }
        return letters;
    }

    vcl::ScriptedDialogs dialogs;
    TfrmTeste* form = vcl::application().createForm<TfrmTeste>();
    vcl::testing::FormDriver driver{*form, dialogs};
    bool freed = false;
    // Declared after form and freed, because its initialiser uses the first and its callback
    // writes the second. It notes the moment the form is destroyed, which TearDown needs to know.
    int freedListener = form->addListener([this](vcl::Property p) { freed = freed || p == vcl::Property::Destroying; });
};

TEST_F(PadraoSimplesTest, ClicksAndStateChangesReachTheDerivedHandlersWithTheirSender) {
    driver.click("sbtIncluir");
    EXPECT_EQ(form->cdsTeste->state(), vcl::DataSetState::Insert);
    driver.click("sbtCancelar");
    driver.click("mnuIncluir");
    // The menu item runs the same handler as the button, with itself as sender. Cancelling logs
    // just a state change, as its click handler is not overridden here.
    EXPECT_EQ(form->calls, (std::vector<std::string>{"sbtIncluirClick sbtIncluir", "dtsPadraoStateChange dtsPadrao",
                                                     "dtsPadraoStateChange dtsPadrao", "sbtIncluirClick mnuIncluir",
                                                     "dtsPadraoStateChange dtsPadrao"}));
}

TEST(PadraoSimplesCreate, CreationRunsTheDerivedFormCreate) {
    auto* form = vcl::application().createForm<TfrmTeste>();
    ASSERT_FALSE(form->calls.empty());
    // rfind from position 0 is a starts-with test, so the sender's name after the handler may be
    // anything.
    EXPECT_EQ(form->calls.front().rfind("FormCreate", 0), 0u);
    delete form;
}

TEST_F(PadraoSimplesTest, ToolbarFollowsTheStateOfDtsPadrao) {
    // Browsing two rows allows all but cancel and confirm; editing allows just those two. An empty
    // list leaves only include, and a closed one none of the seven.
    EXPECT_EQ(commands(), "IAEPV--");
    form->cdsTeste->edit();
    EXPECT_EQ(commands(), "-----CO");
    form->cdsTeste->cancel();
    form->load({});
    EXPECT_EQ(commands(), "I------");
    form->cdsTeste->close();
    EXPECT_EQ(commands(), "-------");
    EXPECT_FALSE(form->sbtImprimir->enabled());
    EXPECT_TRUE(form->sbtFechar->enabled());
}

TEST_F(PadraoSimplesTest, AlterConfirmAndCancelActOnTheDataSetOfDtsPadrao) {
    driver.click("sbtAlterar");
    form->cdsTeste->fieldByName("NMFILIAL").setAsString("Matriz");
    driver.click("sbtConfirmar");
    EXPECT_EQ(form->cdsTeste->state(), vcl::DataSetState::Browse);
    EXPECT_EQ(form->cdsTeste->fieldByName("NMFILIAL").asString(), "Matriz");

    driver.click("mnuAlterar");
    form->cdsTeste->fieldByName("NMFILIAL").setAsString("Outra");
    driver.click("mnuCancelar");
    // Matriz was posted by the confirm above, so cancelling returns to it and not to the loaded
    // Filial 0001.
    EXPECT_EQ(form->cdsTeste->fieldByName("NMFILIAL").asString(), "Matriz");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PadraoSimplesTest, DeleteAsksExclAndDeletesOnlyOnYes) {
    // Scripted before the click, because the question is asked and answered inside it.
    driver.answer(vcl::mrNo);
    driver.click("sbtExcluir");
    EXPECT_EQ(form->cdsTeste->recordCount(), 2);
    driver.answer(vcl::mrYes);
    driver.click("mnuExcluir");
    EXPECT_EQ(form->cdsTeste->recordCount(), 1);
    // With 0001 deleted, the cursor stands on the row that followed it.
    EXPECT_EQ(form->code(), "0002");
    EXPECT_EQ(driver.messagesShown(),
              (std::vector<std::string>{"Confirma a exclusão do registro?", "Confirma a exclusão do registro?"}));
    EXPECT_EQ(dialogs.shown()[0].type, vcl::MsgDlgType::Confirmation);
}

TEST_F(PadraoSimplesTest, SearchGoesToTheRowTheUserFinds) {
    driver.findValue("CDFILIAL", "0002");
    driver.click("sbtProcurar");
    EXPECT_EQ(form->code(), "0002");
}

TEST_F(PadraoSimplesTest, FecharClosesAndFreesTheForm) {
    // The form is gone when this returns, so from here on the test may read freed but not form.
    driver.click("sbtFechar");
    EXPECT_TRUE(freed);
}

}  // namespace
