// The "Controle de Qualidade" page: the control record's datasets and the page's controls.
#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "pages/quality/QualityFields.h"
#include "resources/BoundControls.h"
#include "resources/Build.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/OpenDialog.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/ScrollBox.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

using namespace zta07300;

namespace {

// Settings for the designer that edits the certificate's report models. It is called last in
// buildQualityPage and only assigns properties, so the designer must already exist.
void setUpReportDesigner(host::TReportDesignerDialog& designer) {
    designer.DefaultDatabaseName = "vaDirira";
    // The one database offered is also the default, so a change of name has to be made in both
    // lines.
    designer.AvailableDatabaseNames = {"vaDirira"};
    designer.DefaultDatabaseOnly = true;
    // Written with its dot here, while the open dialog's default extension below is given without
    // one; both stand for the same kind of file.
    designer.DefaultFileExtension = ".QR2";
    designer.DefaultFileFilter = "Reports|*.QR2";
    designer.UserSettings = {host::TUserSetting::AllowSQLEdit, host::TUserSetting::AllowDatasetEdit,
                             host::TUserSetting::AllowBlockEdit, host::TUserSetting::AllowScriptEdit};
    designer.EditorSettings = {host::TEditorSetting::AutoEditAfterInsert, host::TEditorSetting::ShowDatafieldListbox,
                               host::TEditorSetting::DatafieldsSorted};
    designer.SQLDelimiterType = host::TSQLDelimiterType::delCustom;
    designer.ScriptsEnabled = true;
    designer.PrintIfEmpty = true;
    designer.UsePrinterSettings = true;
    designer.PrinterSettings = {};
    designer.ShowFilterBeforePrint = false;
    designer.UseDataModules = false;
    designer.SaveLoadPrinterSetup = false;
    designer.UseModalPreview = false;
    designer.FirstLabel = 0;
    designer.LabelCount = 0;
    designer.Version = "1.30";
}

}  // namespace

void TfrmParamZTA::buildQualityPage() {
    cdsControle = clientDataSet(this, "cdsControle", kControleFields);
    wireControlRecordEvents();
    dtsPadrao->setDataSet(cdsControle);
    cdsControlEstq = clientDataSet(this, "cdsControlEstq", kControlEstqFields);
    cdsAlmox = clientDataSet(this, "cdsAlmox", kAlmoxFields);
    dtsPesqAlmox = dataSource(this, "dtsPesqAlmox", cdsAlmox);
    cdsLocal = clientDataSet(this, "cdsLocal", kLocalFields);
    dtsPesqLocal = dataSource(this, "dtsPesqLocal", cdsLocal);
    cdsQuimico = clientDataSet(this, "cdsQuimico", kQuimicoFields);
    dtsQuimico = dataSource(this, "dtsQuimico", cdsQuimico);

    Panel4 = make<vcl::Panel>(this, "Panel4");
    Panel4->setParent(tshParametros);
    Panel4->setAlign(vcl::Align::Client);
    Panel4->setBevelInner(vcl::BevelCut::Lowered);
    Panel4->setBorderWidth(2);
    ScrollBox3 = make<vcl::ScrollBox>(this, "ScrollBox3");
    ScrollBox3->setParent(Panel4);
    ScrollBox3->setAlign(vcl::Align::Client);
    ScrollBox3->setBorderStyle(vcl::BorderStyle::None);
    panControle = make<vcl::Panel>(this, "panControle");
    panControle->setParent(ScrollBox3);
    panControle->setAlign(vcl::Align::Client);

    vcl::Panel* p = panControle;
    Label1 = placeCaptioned<vcl::Label>(this, "Label1", p, {8, 12, 290, 13},
                                        "Disponibilidade da cobaia após a utilização (dias)");
    dbeNrDiaMinQua = boundEdit(this, "dbeNrDiaMinQua", p, {300, 8, 50, 21}, dtsPadrao, "NRDIAMINQUA");
    dbcAuditAna =
        flagBox(this, "dbcAuditAna", p, {8, 36, 320, 17}, "Auditoria no Perfil de Análise", dtsPadrao, "IDAUDITANA");
    dbcUtSegLibAna = flagBox(this, "dbcUtSegLibAna", p, {8, 56, 320, 17}, "Utiliza liberação de Análise", dtsPadrao,
                             "IDUTSEGLIBANA");
    lblQuimico = placeCaptioned<vcl::Label>(this, "lblQuimico", p, {8, 82, 125, 13}, "Químico Responsável");
    dbeQuimico = boundEdit(this, "dbeQuimico", p, {140, 78, 26, 21}, dtsPadrao, "CDQUIMICO");
    btnQuimico = searchButton(this, "btnQuimico", p, {169, 78, 21, 21}, dbeQuimico, "Químico", dtsQuimico,
                              "Não há químico cadastrado.");
    dbeNmQuimico = displayEdit(this, "dbeNmQuimico", p, {193, 78, 260, 21}, dtsPadrao, "NMQUIMICO");
    wireChemistEvents();

    grbControle = placeCaptioned<vcl::GroupBox>(this, "grbControle", p, {8, 128, 700, 112}, "Controle de Amostras");
    vcl::GroupBox* g = grbControle;
    dbcRateiaCusto =
        flagBox(this, "dbcRateiaCusto", g, {10, 18, 300, 17}, "Rateia custo da Análise", dtsPadrao, "IDRATEIACUSTO");
    dbcControlaLocal = flagBox(this, "dbcControlaLocal", g, {10, 38, 300, 17}, "Controla localização de amostras",
                               dtsPadrao, "IDCONTROLOCAL");
    lblAlmox = placeCaptioned<vcl::Label>(this, "lblAlmox", g, {10, 64, 80, 13}, "Almoxarifado");
    dbeCdAlmox = boundEdit(this, "dbeCdAlmox", g, {100, 60, 56, 21}, dtsPadrao, "CDALMOXARIFE");
    btpAlmox = searchButton(this, "btpAlmox", g, {159, 60, 21, 21}, dbeCdAlmox, "Almoxarifado", dtsPesqAlmox,
                            "Não há almoxarifado cadastrado.");
    dbeNmAlmox = displayEdit(this, "dbeNmAlmox", g, {183, 60, 260, 21}, dtsPadrao, "DSALMOXARIFE");
    lblLocal = placeCaptioned<vcl::Label>(this, "lblLocal", g, {10, 88, 80, 13}, "Localização");
    dbeCdLocal = boundEdit(this, "dbeCdLocal", g, {100, 84, 56, 21}, dtsPadrao, "CDLOCALESTOQ");
    btpLocal = searchButton(this, "btpLocal", g, {159, 84, 21, 21}, dbeCdLocal, "Localização", dtsPesqLocal,
                            "Não há localização cadastrada.");
    dbeNmLocal = displayEdit(this, "dbeNmLocal", g, {183, 84, 260, 21}, dtsPadrao, "DSLOCALESTOQ");
    wireSampleStorageEvents();
    for (vcl::Control* control :
         std::initializer_list<vcl::Control*>{lblAlmox, dbeCdAlmox, btpAlmox, lblLocal, dbeCdLocal, btpLocal})
        control->setEnabled(false);

    grbCertificado =
        placeCaptioned<vcl::GroupBox>(this, "grbCertificado", p, {8, 246, 700, 92}, "Certificado de Produto Acabado");
    g = grbCertificado;
    dbcCertPrAcab =
        flagBox(this, "dbcCertPrAcab", g, {10, 18, 680, 17},
                "Imprimir certificado junto com a emissão do DANFE(Documento  Auxiliar da Nota Fiscal Eletrônica)",
                dtsPadrao, "IDCERPRACABDANFE");
    lblCertPrAcab = placeCaptioned<vcl::Label>(this, "lblCertPrAcab", g, {10, 66, 125, 13}, "Modelo de Certificado");
    dbeCertPrAcab = boundEdit(this, "dbeCertPrAcab", g, {140, 62, 520, 21}, dtsPadrao, "CDRELMODECERPRAC");
    DBCheckBox1 = flagBox(this, "DBCheckBox1", g, {26, 38, 664, 17},
                          "Utiliza envio de e-mail automático de certificado na transmissão da nota fiscal", dtsPadrao,
                          "IDENVIAEMAILNF");
    btpCertPrAcab =
        searchButton(this, "btpCertPrAcab", g, {663, 62, 21, 21}, dbeCertPrAcab, "Modelos de Relatórios", nullptr, "");
    wireCertificateEvents();
    for (vcl::Control* control : std::initializer_list<vcl::Control*>{lblCertPrAcab, dbeCertPrAcab, btpCertPrAcab})
        control->setEnabled(false);

    grbFichaEmer = placeCaptioned<vcl::GroupBox>(this, "grbFichaEmer", p, {8, 344, 700, 44}, "Ficha de Emergência");
    dbcFichEmer = flagBox(
        this, "dbcFichEmer", grbFichaEmer, {10, 18, 680, 17},
        "Imprimir ficha de emergência junto com a emissão do DANFE(Documento  Auxiliar da Nota Fiscal Eletrônica)",
        dtsPadrao, "IDFICHAEMERDANFE");

    // Drawn above the groups, but last in tab order.
    dbcIdUtilVersAna = flagBox(this, "dbcIdUtilVersAna", p, {8, 104, 320, 17}, "Utiliza versionamento de análise",
                               dtsPadrao, "IDUTILVERSANA");

    opdDiretorio = make<vcl::OpenDialog>(this, "opdDiretorio");
    opdDiretorio->setTitle("Modelos de Relatórios");
    opdDiretorio->setFilter("Modelos de Relatórios (.qr2)|*.qr2");
    opdDiretorio->setDefaultExt("qr2");
    opdDiretorio->setOptions({vcl::OpenOption::ReadOnly, vcl::OpenOption::HideReadOnly});
    setUpReportDesigner(rpddModelo);
}
