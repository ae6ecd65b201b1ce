#include <functional>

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
        wire::DataPacket packet{cdsTeste->fieldDefs(), {}};
        for (const char* code : codes)
            packet.rows.push_back({wire::Value(std::string(code)), wire::Value("Filial " + std::string(code))});
        cdsTeste->setData(packet);
    }
    std::string code() const { return cdsTeste->fieldByName("CDFILIAL").asString(); }

    vcl::ClientDataSet* cdsTeste;
    std::vector<std::string> calls;

private:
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
        if (!freed) delete form;
    }

    // The enabled state of the commands, as "IAEPVCO" letters (include, alter, delete, search,
    // refresh, cancel, confirm) or '-' for disabled; checks that buttons and menu items agree.
    std::string commands() const {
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
    int freedListener = form->addListener([this](vcl::Property p) { freed = freed || p == vcl::Property::Destroying; });
};

TEST_F(PadraoSimplesTest, ClicksAndStateChangesReachTheDerivedHandlersWithTheirSender) {
    driver.click("sbtIncluir");
    EXPECT_EQ(form->cdsTeste->state(), vcl::DataSetState::Insert);
    driver.click("sbtCancelar");
    driver.click("mnuIncluir");
    EXPECT_EQ(form->calls, (std::vector<std::string>{"sbtIncluirClick sbtIncluir", "dtsPadraoStateChange dtsPadrao",
                                                     "dtsPadraoStateChange dtsPadrao", "sbtIncluirClick mnuIncluir",
                                                     "dtsPadraoStateChange dtsPadrao"}));
}

TEST(PadraoSimplesCreate, CreationRunsTheDerivedFormCreate) {
    auto* form = vcl::application().createForm<TfrmTeste>();
    ASSERT_FALSE(form->calls.empty());
    EXPECT_EQ(form->calls.front().rfind("FormCreate", 0), 0u);
    delete form;
}

TEST_F(PadraoSimplesTest, ToolbarFollowsTheStateOfDtsPadrao) {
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
    EXPECT_EQ(form->cdsTeste->fieldByName("NMFILIAL").asString(), "Matriz");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PadraoSimplesTest, DeleteAsksExclAndDeletesOnlyOnYes) {
    driver.answer(vcl::mrNo);
    driver.click("sbtExcluir");
    EXPECT_EQ(form->cdsTeste->recordCount(), 2);
    driver.answer(vcl::mrYes);
    driver.click("mnuExcluir");
    EXPECT_EQ(form->cdsTeste->recordCount(), 1);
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
    driver.click("sbtFechar");
    EXPECT_TRUE(freed);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Closing with changes not saved, from the toolbar or the window, asks first; the form then stays
// alive (it hides) so that what became of the changes can be seen.
TEST_F(PadraoSimplesTest, ClosingWithUnsavedChangesAsksWhetherToDiscardThem) {
    struct Case {
        const char* name;
        std::function<void(vcl::ClientDataSet&)> change;
        std::function<void()> close;
    };
    auto* other = new vcl::ClientDataSet(form);  // not the data set of dtsPadrao
    other->addStringField("CDGRUPO", 2);
    other->setData(wire::DataPacket{other->fieldDefs(), {{wire::Value(std::string("01"))}}});
    form->onClose = [](vcl::Component*, vcl::CloseAction& action) { action = vcl::CloseAction::Hide; };
    const auto edit = [](vcl::ClientDataSet& dataSet) {
        dataSet.edit();
        dataSet.field(0).setAsString("99");
    };
    for (const Case& c : {
             Case{"editing, Fechar", edit, [this] { driver.click("sbtFechar"); }},
             Case{"inserting, window closed", [](vcl::ClientDataSet& d) { d.append(); },
                  [this] { driver.closeForm(); }},
             Case{"posted but not sent, window closed",
                  [edit](vcl::ClientDataSet& d) {
                      edit(d);
                      d.post();
                  },
                  [this] { driver.closeForm(); }},
         }) {
        for (vcl::ClientDataSet* dataSet : {form->cdsTeste, other}) {
            SCOPED_TRACE(std::string(c.name) + " in " + (dataSet == other ? "another data set" : "dtsPadrao's"));
            const std::string before = dataSet->field(0).asString();
            c.change(*dataSet);
            const int rows = dataSet->recordCount();

            driver.answer(vcl::mrNo);
            c.close();
            ASSERT_TRUE(form->visible());
            EXPECT_EQ(dataSet->field(0).asString(), dataSet->state() == vcl::DataSetState::Insert ? "" : "99");
            EXPECT_EQ(dataSet->recordCount(), rows);
            EXPECT_TRUE(vcl::isEditing(dataSet->state()) || dataSet->changeCount() > 0);

            driver.answer(vcl::mrYes);
            c.close();
            EXPECT_FALSE(form->visible());
            EXPECT_EQ(dataSet->state(), vcl::DataSetState::Browse);
            EXPECT_EQ(dataSet->changeCount(), 0);
            EXPECT_EQ(dataSet->field(0).asString(), before);

            ASSERT_EQ(dialogs.shown().size(), 2u);
            for (const vcl::ShownDialog& shown : dialogs.shown()) {
                EXPECT_EQ(shown.text, "Existem alterações não gravadas. Deseja fechar e descartá-las?");
                EXPECT_EQ(shown.type, vcl::MsgDlgType::Confirmation);
                EXPECT_EQ(shown.buttons, (vcl::MsgDlgButtons{vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No}));
            }
            dialogs.clearShown();
            form->show();
        }
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

}  // namespace
