// The toolbar commands, routed by the active page to the dataset that page edits. The control
// record's pages use the base form's commands on dtsPadrao.
#include "cli_ZTA07300.h"
#include "host/forms/Procurar.h"
#include "shell/GridColumns.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSource.h"

using host::TfrmPadraoSimples;

namespace {

void insertAndFocus(vcl::ClientDataSet& dataSet, const char* field) {
    dataSet.insert();
    dataSet.fieldByName(field).focusControl();
}

void editAndFocus(vcl::ClientDataSet& dataSet, const char* field) {
    dataSet.edit();
    dataSet.fieldByName(field).focusControl();
}

}  // namespace

bool TfrmParamZTA::askYes(const char* key) const {
    return msgMensagensPadroes->ShowMsg(key, vcl::MsgDlgType::Confirmation, {vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No},
                                        0) == vcl::mrYes;
}

void TfrmParamZTA::sbtIncluirClick(vcl::Component* sender) {
    const vcl::TabSheet* page = pgcPadrao->activePage();
    if (page == tshAna) {
        insertAndFocus(*cdsTipoOperAna, "CDTIPOOPER");
    } else if (page == tshPermissao) {
        insertAndFocus(*cdsPermissoes, "CDGRUPOPER");
    } else if (page == tbsRel) {
        insertAndFocus(*cdsPermiRel, "CDRELATORIO");
        zta07300::setGridEditing(*dbgRel, cdsPermiRel->state() == vcl::DataSetState::Insert);
    } else {
        TfrmPadraoSimples::sbtIncluirClick(sender);
    }
}

void TfrmParamZTA::sbtAlterarClick(vcl::Component* sender) {
    const vcl::TabSheet* page = pgcPadrao->activePage();
    if (page == tshAna)
        editAndFocus(*cdsTipoOperAna, "CDTIPOOPER");
    else if (page == tbsRel)
        editAndFocus(*cdsPermiRel, "DSINFOREL");
    else if (page == tshParametros || page == tshReanalise)
        TfrmPadraoSimples::sbtAlterarClick(sender);
}

void TfrmParamZTA::sbtExcluirClick(vcl::Component* sender) {
    const vcl::TabSheet* page = pgcPadrao->activePage();
    const auto askAndDelete = [this](vcl::ClientDataSet& dataSet) {
        if (askYes("Excl")) dataSet.deleteRecord();
    };
    if (page == tshAna) {
        askAndDelete(*cdsTipoOperAna);
        dtsTipoOperAnaStateChange(dtsTipoOperAna);
    } else if (page == tshPermissao) {
        askAndDelete(*cdsPermissoes);
        dtsPermissoesStateChange(dtsPermissoes);
    } else if (page == tbsRel) {
        askAndDelete(*cdsPermiRel);
        dtsPermiRelStateChange(dtsPermiRel);
    } else if (page == tshParametros) {
        TfrmPadraoSimples::sbtExcluirClick(sender);
    }
}

void TfrmParamZTA::sbtProcurarClick(vcl::Component* sender) {
    const vcl::TabSheet* page = pgcPadrao->activePage();
    if (page == tshAna)
        host::Procurar::Procura(*cdsTipoOperAna);
    else if (page == tshPermissao)
        host::Procurar::Procura(*cdsPermissoes);
    else if (page == tbsRel)
        host::Procurar::Procura(*cdsPermiRel);
    else
        TfrmPadraoSimples::sbtProcurarClick(sender);
}

void TfrmParamZTA::sbtVerificarClick(vcl::Component*) { readPage(*pgcPadrao->activePage()); }

void TfrmParamZTA::sbtCancelarClick(vcl::Component* sender) {
    const vcl::TabSheet* page = pgcPadrao->activePage();
    const auto askAndCancel = [this](vcl::ClientDataSet& dataSet) {
        if (askYes("Canc")) dataSet.cancel();
    };
    if (page == tshAna && !vcl::isEditing(dtsPadrao->state())) {
        askAndCancel(*cdsTipoOperAna);
        dtsTipoOperAnaStateChange(dtsTipoOperAna);
    } else if (page == tshPermissao) {
        askAndCancel(*cdsPermissoes);
        dtsPermissoesStateChange(dtsPermissoes);
    } else if (page == tbsRel) {
        askAndCancel(*cdsPermiRel);
        dtsPermiRelStateChange(dtsPermiRel);
    } else {
        TfrmPadraoSimples::sbtCancelarClick(sender);
        dtsPadraoStateChange(dtsPadrao);
    }
}

void TfrmParamZTA::sbtConfirmarClick(vcl::Component* sender) {
    const vcl::TabSheet* page = pgcPadrao->activePage();
    if (page == tshAna && dbcIdUtilCtrlAnalUni->checked()) checkUnifiedAnalysis();
    if (page == tshAna && !vcl::isEditing(dtsPadrao->state())) {
        cdsTipoOperAna->post();
        dtsTipoOperAnaStateChange(dtsTipoOperAna);
    } else if (page == tshPermissao) {
        cdsPermissoes->post();
        dtsPermissoesStateChange(dtsPermissoes);
    } else if (page == tbsRel) {
        cdsPermiRel->post();
        dtsPermiRelStateChange(dtsPermiRel);
    } else {
        TfrmPadraoSimples::sbtConfirmarClick(sender);
        dtsPadraoStateChange(dtsPadrao);
    }
}
