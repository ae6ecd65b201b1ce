#pragma once
// TfrmParamZTA, the screen "Parâmetros do Controle de Qualidade" (ZTA07300): the quality-control
// parameters of one branch on five pages, loaded from and saved to the application server.
//
// One class, as the form designer keeps it; its members are grouped by the part of the screen they
// belong to, and the code of each group lives in its own folder:
//   cli_ZTA07300.cpp         construction, creation, activation, close
//   resources/               the frame layout and the message table
//   shell/                   branch panel and loading; the list pages' table, toolbar rules, commands
//                            and page modes
//   access/                  server connections and remote reads
//   pages/<page>/            each page's datasets and controls
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/forms/PadraoSimples.h"
#include "host/net/NetConnection.h"
#include "host/report/ReportDesignerDialog.h"
#include "shell/ListPages.h"
#include "vcl/data/DataSet.h"

namespace vcl {
class Bevel;
class ClientDataSet;
class Column;
class DBCheckBox;
class DBEdit;
class DBGrid;
class Edit;
class GroupBox;
struct GridDrawState;
class Label;
class OpenDialog;
class PageControl;
class Panel;
struct Rect;
class ScrollBox;
class TabSheet;
}  // namespace vcl

namespace host {
class TADOIBQuery;
class TBtnPesquisa;
class TDBDateEditPlus;
}  // namespace host

class TfrmParamZTA : public host::TfrmPadraoSimples {
public:
    explicit TfrmParamZTA(vcl::Component* owner);
    ~TfrmParamZTA() override;

    // ---- Frame: toolbar addition, branch panel, page control -------------------------------------
    host::TButtonFlat* sbtModelo;
    vcl::Panel* panFilial;
    vcl::Label* lblFilial;
    vcl::Edit* medFilial;
    host::TBtnPesquisa* btpFilial;
    vcl::Edit* edtFilial;
    vcl::PageControl* pgcPadrao;
    vcl::TabSheet* tshParametros;
    vcl::TabSheet* tshAna;
    vcl::TabSheet* tshReanalise;
    vcl::TabSheet* tshPermissao;
    vcl::TabSheet* tbsRel;

    // ---- Server connections and code lookups ----------------------------------------------------
    host::TNetConnection netParamCQ;
    host::TNetConnection netDocFiscSaid;
    host::TNetConnection netEnviaEmal;
    host::TADOIBQuery* qryFilial;
    vcl::DataSource* dtsFilial;
    host::TADOIBQuery* qryTipoOperac;
    vcl::DataSource* dtsTipoOper;
    host::TADOIBQuery* qryGrupOper;
    vcl::DataSource* dtsGrupOper;
    host::TADOIBQuery* qrySetor;
    vcl::DataSource* dtsSetor;

    // ---- "Controle de Qualidade": control record, warehouse and location, certificate, chemist ---
    vcl::ClientDataSet* cdsControle;
    vcl::ClientDataSet* cdsControlEstq;
    vcl::ClientDataSet* cdsAlmox;
    vcl::DataSource* dtsPesqAlmox;
    vcl::ClientDataSet* cdsLocal;
    vcl::DataSource* dtsPesqLocal;
    vcl::ClientDataSet* cdsQuimico;
    vcl::DataSource* dtsQuimico;
    vcl::Panel* Panel4;
    vcl::ScrollBox* ScrollBox3;
    vcl::Panel* panControle;
    vcl::Label* Label1;
    vcl::DBEdit* dbeNrDiaMinQua;
    vcl::DBCheckBox* dbcAuditAna;
    vcl::DBCheckBox* dbcUtSegLibAna;
    vcl::Label* lblQuimico;
    vcl::DBEdit* dbeQuimico;
    host::TBtnPesquisa* btnQuimico;
    vcl::DBEdit* dbeNmQuimico;
    vcl::DBCheckBox* dbcIdUtilVersAna;
    vcl::GroupBox* grbControle;
    vcl::DBCheckBox* dbcRateiaCusto;
    vcl::DBCheckBox* dbcControlaLocal;
    vcl::Label* lblAlmox;
    vcl::DBEdit* dbeCdAlmox;
    host::TBtnPesquisa* btpAlmox;
    vcl::DBEdit* dbeNmAlmox;
    vcl::Label* lblLocal;
    vcl::DBEdit* dbeCdLocal;
    host::TBtnPesquisa* btpLocal;
    vcl::DBEdit* dbeNmLocal;
    vcl::GroupBox* grbCertificado;
    vcl::DBCheckBox* dbcCertPrAcab;
    vcl::DBCheckBox* DBCheckBox1;
    vcl::Label* lblCertPrAcab;
    vcl::DBEdit* dbeCertPrAcab;
    host::TBtnPesquisa* btpCertPrAcab;
    vcl::GroupBox* grbFichaEmer;
    vcl::DBCheckBox* dbcFichEmer;
    vcl::OpenDialog* opdDiretorio;
    host::TReportDesignerDialog rpddModelo;

    // ---- "Análise": operation types, unified analysis control, partial approval -----------------
    vcl::ClientDataSet* cdsTipoOperAna;
    vcl::DataSource* dtsTipoOperAna;
    vcl::ClientDataSet* cdsVDOperAna;
    vcl::ClientDataSet* cdsVd_AnaUnif;
    vcl::GroupBox* grbCentAnalise;
    vcl::DBCheckBox* dbcIdUtilCtrlAnalUni;
    vcl::GroupBox* grbFiliCtrl;
    vcl::DBEdit* dbeFiliCtrl;
    host::TBtnPesquisa* btnFiliCtrl;
    vcl::Edit* edtNmFiliCtrl;
    vcl::GroupBox* GroupBox2;
    vcl::DBCheckBox* DBCheckBox2;
    vcl::DBCheckBox* DBCheckBox4;
    vcl::DBCheckBox* DBCheckBox3;
    vcl::DBCheckBox* DBCheckBox5;
    vcl::ScrollBox* ScrollBox1;
    vcl::GroupBox* GroupBox1;
    vcl::DBGrid* dbgOper;

    // ---- "Reanálise": schedule and expiry alerts ------------------------------------------------
    vcl::ClientDataSet* cdsConsAgenda;
    vcl::DataSource* dtsConsAgenda;
    vcl::GroupBox* grbAutomatizacao;
    vcl::DBCheckBox* dbcReanaliseAuto;
    vcl::Bevel* Bevel2;
    vcl::Label* Label6;
    vcl::DBEdit* dbeSitAgenda;
    vcl::Label* Label7;
    host::TDBDateEditPlus* depUltConsulta;
    vcl::Label* Label8;
    host::TDBDateEditPlus* depPrxConsulta;
    vcl::GroupBox* grbAltertas;
    vcl::Label* Label3;
    vcl::DBEdit* dbeEmails;
    vcl::Label* Label4;
    vcl::DBEdit* dbeEmailCopia;
    vcl::Label* Label5;
    vcl::DBEdit* dbeDiasAviso;
    host::TBtnPesquisa* btnEnviaEmail;
    // Handlers (pages/reanalysis/).
    void dtsConsAgendaStateChange(vcl::Component* sender);
    void dbeDiasAvisoKeyPress(vcl::Component* sender, char32_t& key);
    void btnEnviaEmailClick(vcl::Component* sender);

    // ---- "Permissão por Grupo de Operadores" ----------------------------------------------------
    vcl::ClientDataSet* cdsPermissoes;
    vcl::DataSource* dtsPermissoes;
    vcl::ClientDataSet* cdsVdGrupoOper;
    vcl::ClientDataSet* cdsValidaGrupo;
    vcl::ClientDataSet* cdsMaximo;
    vcl::Panel* Panel3;
    vcl::ScrollBox* ScrollBox2;
    vcl::DBGrid* dbgPermissao;
    // Handlers (pages/permissions/Authorisations.cpp).
    void dbgPermissaoColEnter(vcl::Component* sender);
    void dbgPermissaoColExit(vcl::Component* sender);
    void dbgPermissaoKeyPress(vcl::Component* sender, char32_t& key);
    void dbgPermissaoDrawColumnCell(vcl::Component* sender, const vcl::Rect& rect, int dataCol, vcl::Column& column,
                                    vcl::GridDrawState state);
    void dbgPermissaoEditButtonClick(vcl::Component* sender);
    void cdsPermissoesIDAUTGRUPOPGetText(const vcl::Field& sender, std::string& text, bool displayText);
    void cdsPermissoesIDAUTGRUPOPSetText(vcl::Field& sender, const std::string& text);
    void cdsPermissoesBeforeInsert(vcl::DataSet& dataSet);
    void cdsPermissoesBeforeEdit(vcl::DataSet& dataSet);
    void cdsPermissoesBeforePost(vcl::DataSet& dataSet);
    void cdsPermissoesAfterPost(vcl::DataSet& dataSet);
    void cdsPermissoesAfterDelete(vcl::DataSet& dataSet);

    // ---- "Permissão à Relatórios por Grupo de Operadores" ---------------------------------------
    vcl::ClientDataSet* cdsPermiRel;
    vcl::DataSource* dtsPermiRel;
    vcl::ClientDataSet* cdsVd_PermiRel;
    vcl::DBGrid* dbgRel;
    // Handlers (pages/permissions/ReportPermissions.cpp).
    void dbgRelColEnter(vcl::Component* sender);
    void dbgRelColExit(vcl::Component* sender);
    void dbgRelKeyPress(vcl::Component* sender, char32_t& key);
    void dbgRelDrawColumnCell(vcl::Component* sender, const vcl::Rect& rect, int dataCol, vcl::Column& column,
                              vcl::GridDrawState state);
    void dbgRelEditButtonClick(vcl::Component* sender);
    void cdsPermiRelIDSITANALISEGetText(const vcl::Field& sender, std::string& text, bool displayText);
    void cdsPermiRelIDSITANALISESetText(vcl::Field& sender, const std::string& text);
    void cdsPermiRelBeforePost(vcl::DataSet& dataSet);
    void cdsPermiRelAfterPost(vcl::DataSet& dataSet);
    void cdsPermiRelAfterDelete(vcl::DataSet& dataSet);

    // ---- Form lifecycle (cli_ZTA07300.cpp) ------------------------------------------------------
    void FormCreate(vcl::Component* sender) override;
    void FormActivate(vcl::Component* sender);
    void FormClose(vcl::Component* sender, vcl::CloseAction& action) override;

    // ---- Server connections (access/ServerConnections.cpp) --------------------------------------
    // The connections in the order they open and close.
    std::vector<host::TNetConnection*> connections();
    void netParamCQBeforeConnect(host::TNetConnection& sender);
    void netDocFiscSaidBeforeConnect(host::TNetConnection& sender);
    void netEnviaEmalBeforeConnect(host::TNetConnection& sender);

    // ---- Branch panel (shell/BranchPanel.cpp) ---------------------------------------------------
    void panFilialEnter(vcl::Component* sender);
    void panFilialExit(vcl::Component* sender);
    void medFilialEnter(vcl::Component* sender);
    void medFilialChange(vcl::Component* sender);
    void btpFilialBeforePesq(vcl::Component* sender, bool& allowPesq);
    void btpFilialAfterPesq(vcl::Component* sender);

    // ---- Toolbar rules (shell/ToolbarRules.cpp) -------------------------------------------------
    void dtsPadraoStateChange(vcl::Component* sender) override;

    // ---- Toolbar commands by page (shell/Commands.cpp) ------------------------------------------
    void sbtIncluirClick(vcl::Component* sender) override;
    void sbtAlterarClick(vcl::Component* sender) override;
    void sbtExcluirClick(vcl::Component* sender) override;
    void sbtProcurarClick(vcl::Component* sender) override;
    void sbtVerificarClick(vcl::Component* sender) override;
    void sbtCancelarClick(vcl::Component* sender) override;
    void sbtConfirmarClick(vcl::Component* sender) override;

    // ---- Page modes (shell/PageModes.cpp) -------------------------------------------------------
    void pgcPadraoChanging(vcl::Component* sender, bool& allowChange);
    void pgcPadraoChange(vcl::Component* sender);

    // ---- Control record (pages/quality/ControlRecord*.cpp) ----------------------------------------
    // A branch has at most one control record: a further insert is refused without a message.
    void cdsControleBeforeInsert(vcl::DataSet& dataSet);
    void cdsControleNewRecord(vcl::DataSet& dataSet);
    void cdsControleBeforePost(vcl::DataSet& dataSet);
    void cdsControleAfterPost(vcl::DataSet& dataSet);
    void cdsControleAfterCancel(vcl::DataSet& dataSet);
    void cdsControleAfterDelete(vcl::DataSet& dataSet);

    // ---- Responsible chemist (pages/quality/Chemist.cpp) ----------------------------------------
    void btnQuimicoBeforePesq(vcl::Component* sender, bool& allowPesq);
    void btnQuimicoAfterPesq(vcl::Component* sender);
    void dbeQuimicoChange(vcl::Component* sender);
    void dbeQuimicoExit(vcl::Component* sender);

    // ---- Sample warehouse and location enabling (pages/quality/WarehouseLocation.cpp) -----------
    void controlaAlmoxLocal();

    // ---- Sample warehouse and location lookups (pages/quality/SampleStorage.cpp) ----------------
    void btpAlmoxBeforePesq(vcl::Component* sender, bool& allowPesq);
    void btpAlmoxAfterPesq(vcl::Component* sender);
    void dbeCdAlmoxExit(vcl::Component* sender);
    void dbeCdAlmoxChange(vcl::Component* sender);
    void dbeCdAlmoxKeyPress(vcl::Component* sender, char32_t& key);
    void btpLocalBeforePesq(vcl::Component* sender, bool& allowPesq);
    void btpLocalAfterPesq(vcl::Component* sender);
    void dbeCdLocalExit(vcl::Component* sender);
    void dbeCdLocalKeyPress(vcl::Component* sender, char32_t& key);
    void dbeCdLocalChange(vcl::Component* sender);

    // ---- Finished-product certificate and report model (pages/quality/CertificateModel.cpp) ----
    void dbcCertPrAcabClick(vcl::Component* sender);
    void btpCertPrAcabClick(vcl::Component* sender);
    void sbtModeloClick(vcl::Component* sender);

    // ---- Operation types that generate analyses (pages/analysis/OperationTypes.cpp) ------------
    void cdsTipoOperAnaNewRecord(vcl::DataSet& dataSet);
    void cdsTipoOperAnaBeforeEdit(vcl::DataSet& dataSet);
    void cdsTipoOperAnaBeforePost(vcl::DataSet& dataSet);
    void cdsTipoOperAnaAfterPost(vcl::DataSet& dataSet);
    void cdsTipoOperAnaAfterDelete(vcl::DataSet& dataSet);
    void dbgOperEditButtonClick(vcl::Component* sender);
    void dbgOperColExit(vcl::Component* sender);

    // ---- Unified analysis control (pages/analysis/UnifiedAnalysis.cpp) -------------------------
    void dbcIdUtilCtrlAnalUniClick(vcl::Component* sender);
    void dbeFiliCtrlChange(vcl::Component* sender);
    void dbeFiliCtrlExit(vcl::Component* sender);
    void btnFiliCtrlBeforePesq(vcl::Component* sender, bool& allowPesq);
    void btnFiliCtrlAfterPesq(vcl::Component* sender);

private:
    // Layout and data of each part (resources/, pages/).
    void buildFrame();
    void buildQualityPage();
    void buildAnalysisPage();
    void buildReanalysisPage();
    void buildPermissionsPage();
    void buildReportPermissionsPage();
    // The events of the two permission pages (pages/permissions/).
    void wireAuthorisationEvents();
    void wireReportPermissionEvents();

    // ---- Permission pages (pages/permissions/) ---------------------------------------------------
    // The group check of an authorisation row: a filled code, brought to width 2, must name a group
    // the server knows while the row is new, whose description it then takes; empty passes unless
    // boTestaVazio. A failure shows this page with the focus on the group column and passes on.
    void Vd_CDGRUPOPER(bool boTestaVazio);
    // The sector check of an authorisation row: a filled code, brought to width 4, must be a sector
    // of the database, whose name it then takes; empty passes unless boTestaVazio. A failure shows
    // this page with the focus on the sector column and passes on.
    void Vd_SetorPermis(bool boTestaVazio);
    // The group check of a report-permission row, as Vd_CDGRUPOPER (its callers never test empty).
    void vd_CDGRUPREL(bool boTestaVazio);
    // The group check both pages share, on the row's code field and the page showing it.
    void checkOperatorGroup(vcl::ClientDataSet& dataSet, const char* codeField, vcl::TabSheet& page, bool boTestaVazio);
    // The search window over all operator groups; a chosen one's code and description go into the row.
    void searchOperatorGroup(vcl::DataSet& dataSet, const char* codeField);
    // The number of a new authorisation, as the server issues it.
    void numberAuthorisation(vcl::DataSet& dataSet);
    // Saves the authorisations and then has the host refresh its copy of them.
    void saveAuthorisations();
    void setUpConnections();
    void fillPickLists();

    // The branch check; a failure puts the focus back into medFilial and passes on.
    void Vd_Filial(bool boTestaVazio);
    // The chemist check (pages/quality/Chemist.cpp): a filled code, brought to width 2, must name a
    // chemist, whose name it then shows (and writes into a record being edited); an empty code
    // always passes. A failure puts the focus back into dbeQuimico and passes on.
    void Vd_Quimico(bool boTestaVazio);
    // The name of the chemist cdsQuimico holds, shown and, while the record is edited, written into it.
    void showChemist();
    // The sample warehouse and location checks (pages/quality/SampleStorage.cpp): a filled code in
    // an enabled box must exist for the branch (the location in the warehouse of dbeCdAlmox); empty
    // passes unless boTestaVazio. A failure puts the focus into the code box and passes on.
    void Vd_Almoxarifado(bool boTestaVazio);
    void Vd_Local(bool boTestaVazio);
    // The control-branch check (pages/analysis/UnifiedAnalysis.cpp): the code must name a branch
    // other than the one parameterised; empty passes unless boTestaVazio. A failure puts the
    // focus into dbeFiliCtrl and passes on.
    void Vd_FiliCtrl(bool boTestaVazio);
    // Confirm on the "Análise" page while unified analysis control is ticked: the checks that must
    // pass first (pages/analysis/UnifiedAnalysis.cpp).
    void checkUnifiedAnalysis();
    // The operation-type check of a row being posted (pages/analysis/OperationTypes.cpp): a code
    // of an entry operation type the branch does not list yet. A failure puts the focus on the
    // code column and abandons the post.
    void vd_TipoOper();
    // Sends the change set of cdsTipoOperAna and merges it, reloading the list after an insert;
    // a refused save cancels the unsaved change.
    void saveTipoOperAna(bool reload);
    // Reads the branch's whole list of operation types. A failed read of another branch's list
    // empties the list: the page never shows, nor deletes, rows of a branch not chosen.
    void readOperationTypes();
    // The "Análise" page shown without its page handler: the list is read when it was never read
    // or was read for another branch. The control record keeps the toolbar.
    void readOperationTypesOfBranch();
    // The branch whose list cdsTipoOperAna holds; none before the first read.
    std::optional<std::string> operationTypesBranch_;
    // The text of the branch field: the branch every part of the screen works on.
    std::string branch() const;

    // Sets the toolbar (the maintenance menu, the buttons and the branch panel) from the rules of the
    // data source that ran them, a list page's or, for null, the control record's, and from the page
    // shown; the control record's rules also enable the parts of its pages that follow its flags.
    void setToolbar(const zta07300::ListPage* ruling);
    void enableControlRecordParts();
    // The list page whose rules set the toolbar last; null for the control record's.
    const zta07300::ListPage* rulingList_ = nullptr;

    // The list pages (shell/ListPages.cpp), once the pages are built.
    void buildListPages();
    std::vector<zta07300::ListPage> listPages_;
    // The list page's entry, or null for a page of the control record.
    const zta07300::ListPage* listPageOf(const vcl::TabSheet* page) const;
    const zta07300::ListPage* shownListPage() const;
    // The list page editing the dataset, or null for the control record.
    const zta07300::ListPage* listPageEditing(const vcl::ClientDataSet& dataSet) const;
    // The list page whose row cancel and confirm act on; null while they act on the control record.
    const zta07300::ListPage* rowCommandsPage() const;

    // Reads the page's own data from the server again, under the busy animation of reads.
    void readPage(const vcl::TabSheet& page);
    // "Excl" and "Canc" of the base form: true when the user answered Yes.
    bool askYes(const char* key) const;
    // Leaving the "Permissão" or "Relatórios" page: what the page's own grid holds unsaved goes.
    void dropUnsavedRow(vcl::ClientDataSet& dataSet);

    // A remote read of the parameters server whose reply replaces the dataset's data.
    void readInto(vcl::ClientDataSet& dataSet, const std::string& method, std::vector<wire::Argument> args);
    // The same read whose failure reply the host's check does not show but raises, for the host's
    // error display.
    void readIntoRaising(vcl::ClientDataSet& dataSet, const std::string& method, std::vector<wire::Argument> args);
    // Sends the dataset's change set (then the further arguments, which come back as the server
    // left them) with the method under the busy animation of saves and merges the change log. A
    // failure cancels every unsaved change of the dataset, applies the rules of its page again and
    // passes on. False when nothing was pending.
    bool saveChanges(vcl::ClientDataSet& dataSet, const std::string& method);
    bool saveChanges(vcl::ClientDataSet& dataSet, const std::string& method, std::vector<wire::Argument>& further);

    // The events of the control record and of the chemist row, wired by the quality page.
    void wireControlRecordEvents();
    void wireChemistEvents();
    // The events of the sample warehouse and location boxes, and of the certificate group and the
    // "Editar Modelos" button.
    void wireSampleStorageEvents();
    void wireCertificateEvents();
    // Sends the control record's change set with the null-field list (SetControle) and merges the
    // change log; a failure cancels the record's unsaved changes and passes on.
    void saveControle();

    // Opens the certificate model in the report designer with the settings the outgoing-fiscal-
    // documents server gives for it (pages/quality/CertificateModel.cpp).
    void EditaModelo(const std::string& stArquivo);
    // The model editing's state, kept from one "Editar Modelos" to the next: the path it started
    // with, its bare file name as the server left it, the server's reply and its lines, the report
    // directory, and the time stamp line with its value.
    std::string stArqName;
    std::string stCodArq;
    std::string stTextStl;
    std::string FDiret;
    std::string stDtArq;
    std::vector<std::string> stlReport;
    wire::DateTime dtArq;

    // The form's handler as an event of a component, whatever the event's arguments.
    template <class... Args>
    auto handler(void (TfrmParamZTA::*method)(Args...)) {
        return [this, method](Args... args) { (this->*method)(std::forward<Args>(args)...); };
    }
};
