// The "Análise" page: unified analysis control, partial approval flags and the operation types
// that generate analyses.
#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "pages/analysis/AnalysisFields.h"
#include "resources/BoundControls.h"
#include "resources/Build.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/PageControl.h"
#include "vcl/ScrollBox.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSource.h"

using namespace zta07300;

// Builds the tab tshAna in code and connects its events to handlers of the form. Two data sources
// feed it: dtsPadrao carries the flags and the control branch of the control record,
// dtsTipoOperAna the list shown in the grid. tshAna, dtsPadrao and dtsFilial must therefore exist
// before this runs, and the list's dataset and source are made before the grid that binds to them.
// Edits of the first group wait for the control record's own post, while each row of the list is
// saved as soon as it is posted or deleted.
void TfrmParamZTA::buildAnalysisPage() {
    cdsTipoOperAna = clientDataSet(this, "cdsTipoOperAna", kTipoOperAnaFields);
    dtsTipoOperAna = dataSource(this, "dtsTipoOperAna", cdsTipoOperAna);
    cdsTipoOperAna->onNewRecord = handler(&TfrmParamZTA::cdsTipoOperAnaNewRecord);
    cdsTipoOperAna->beforeEdit = handler(&TfrmParamZTA::cdsTipoOperAnaBeforeEdit);
    // The row gets its branch and NRSEQTPOPANA before the post, so the save started by afterPost
    // already sends a complete row.
    cdsTipoOperAna->beforePost = handler(&TfrmParamZTA::cdsTipoOperAnaBeforePost);
    cdsTipoOperAna->afterPost = handler(&TfrmParamZTA::cdsTipoOperAnaAfterPost);
    cdsTipoOperAna->afterDelete = handler(&TfrmParamZTA::cdsTipoOperAnaAfterDelete);
    // These two have no data source because no control shows them: the checks fill them from the
    // server, and a row coming back means refusal.
    cdsVDOperAna = clientDataSet(this, "cdsVDOperAna", kVDOperAnaFields);
    cdsVd_AnaUnif = clientDataSet(this, "cdsVd_AnaUnif", kVdAnaUnifFields);

    grbCentAnalise = make<vcl::GroupBox>(this, "grbCentAnalise");
    grbCentAnalise->setParent(tshAna);
    grbCentAnalise->setAlign(vcl::Align::Top);
    // Leaves room for both inner boxes: the lower one starts at 92 and is 48 high, so it ends at
    // 140.
    grbCentAnalise->setHeight(148);
    grbCentAnalise->setCaption("Centralização de Análises");
    dbcIdUtilCtrlAnalUni = flagBox(this, "dbcIdUtilCtrlAnalUni", grbCentAnalise, {10, 18, 320, 17},
                                   "Utiliza Controle de análises unificado", dtsPadrao, "IDUTILCONTANAUNI");
    grbFiliCtrl =
        placeCaptioned<vcl::GroupBox>(this, "grbFiliCtrl", grbCentAnalise, {10, 38, 460, 50}, "Filial de Controle");
    dbeFiliCtrl = boundEdit(this, "dbeFiliCtrl", grbFiliCtrl, {10, 18, 44, 21}, dtsPadrao, "CDFILICONTANAUNI");
    dbeFiliCtrl->setFont(largeFont());
    btnFiliCtrl =
        searchButton(this, "btnFiliCtrl", grbFiliCtrl, {57, 18, 21, 21}, dbeFiliCtrl, "Filial", dtsFilial, "");
    btnFiliCtrl->setHint("Pesquisar");
    btnFiliCtrl->setShowHint(true);
    btnFiliCtrl->setPesqChave(true);
    edtNmFiliCtrl = place<vcl::Edit>(this, "edtNmFiliCtrl", grbFiliCtrl, {82, 18, 368, 21});
    edtNmFiliCtrl->setFont(regularFont());
    edtNmFiliCtrl->setColor(vcl::clBtnFace);
    // Filled by code only: the search and the check of the code write the name, and a change of
    // the code during editing empties it.
    edtNmFiliCtrl->setEnabled(false);
    // The three start disabled because the click handler returns without touching them when the
    // box is unticked and the record is not being edited.
    for (vcl::Control* control : std::initializer_list<vcl::Control*>{grbFiliCtrl, dbeFiliCtrl, btnFiliCtrl})
        control->setEnabled(false);
    dbcIdUtilCtrlAnalUni->onClick = handler(&TfrmParamZTA::dbcIdUtilCtrlAnalUniClick);
    dbeFiliCtrl->onChange = handler(&TfrmParamZTA::dbeFiliCtrlChange);
    dbeFiliCtrl->onExit = handler(&TfrmParamZTA::dbeFiliCtrlExit);
    // Opens the branch query on all branches first, since the check of a typed code leaves it on
    // that single code.
    btnFiliCtrl->OnBeforePesq = handler(&TfrmParamZTA::btnFiliCtrlBeforePesq);
    btnFiliCtrl->OnAfterPesq = handler(&TfrmParamZTA::btnFiliCtrlAfterPesq);

    GroupBox2 = placeCaptioned<vcl::GroupBox>(
        this, "GroupBox2", grbCentAnalise, {10, 92, 700, 48},
        "Aprovação parcial de lote no pedido de análise (transferência para sub-lote reprovado)");
    // Created in tab order; drawn left to right as matéria prima, embalagem, processo, acabado.
    DBCheckBox2 =
        flagBox(this, "DBCheckBox2", GroupBox2, {10, 22, 120, 17}, "Matéria Prima", dtsPadrao, "IDPARCMATPRIMA", "N");
    // Starts at 340 because the packaging box, created next, takes 150 to 330.
    DBCheckBox3 = flagBox(this, "DBCheckBox3", GroupBox2, {340, 22, 170, 17}, "Produto em Processo", dtsPadrao,
                          "IDPARCPROCESSO", "N");
    DBCheckBox4 = flagBox(this, "DBCheckBox4", GroupBox2, {150, 22, 180, 17}, "Material de Embalagem", dtsPadrao,
                          "IDPARCEMBALAGEM", "N");
    DBCheckBox5 =
        flagBox(this, "DBCheckBox5", GroupBox2, {520, 22, 150, 17}, "Produto Acabado", dtsPadrao, "IDPARCACABADO", "N");

    // Fills what the top-aligned group leaves of the tab, so the grid's area follows the window
    // size.
    ScrollBox1 = make<vcl::ScrollBox>(this, "ScrollBox1");
    ScrollBox1->setParent(tshAna);
    ScrollBox1->setAlign(vcl::Align::Client);
    ScrollBox1->setBorderStyle(vcl::BorderStyle::None);
    GroupBox1 = make<vcl::GroupBox>(this, "GroupBox1");
    GroupBox1->setParent(ScrollBox1);
    GroupBox1->setAlign(vcl::Align::Client);
    GroupBox1->setCaption("Tipos de Operação para a Geração de Análises na Entrada de Estoque");
    dbgOper = boundGrid(this, "dbgOper", GroupBox1, dtsTipoOperAna);
    gridColumn(*dbgOper, "CDTIPOOPER", 74);
    gridColumn(*dbgOper, "NMTIPOOPER", 298, true);
    dbgOper->onEditButtonClick = handler(&TfrmParamZTA::dbgOperEditButtonClick);
    // Runs on leaving any column of a new row, as the handler does not test which one; the code is
    // looked up and its name filled in.
    dbgOper->onColExit = handler(&TfrmParamZTA::dbgOperColExit);
}
