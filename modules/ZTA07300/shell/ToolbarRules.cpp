// The toolbar rules: each data source's state decides the maintenance menu, the buttons (which
// copy their menu items) and whether the branch panel can be used; whichever ran last stands.
#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/Consiste.h"
#include "resources/Fields.h"
#include "shell/CommandStates.h"
#include "shell/GridColumns.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Menu.h"
#include "vcl/Panel.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

using vcl::DataSetState;
using zta07300::CommandStates;
using zta07300::flagOn;
using zta07300::setColumnButton;

namespace {

// The rules of a list edited row by row in a grid; alter only where rows may be changed.
CommandStates listRules(const vcl::DataSource& source, bool alterOffered) {
    const bool withRows = source.state() == DataSetState::Browse && !source.dataSet()->isEmpty();
    return {.include = !vcl::isEditing(source.state()),
            .alter = alterOffered && withRows,
            .remove = withRows,
            .search = withRows,
            .refresh = withRows};
}

}  // namespace

void TfrmParamZTA::applyCommandStates(const CommandStates& states, DataSetState state) {
    mnuIncluir->setEnabled(states.include);
    mnuAlterar->setEnabled(states.alter);
    mnuExcluir->setEnabled(states.remove);
    mnuProcurar->setEnabled(states.search);
    mnuVerificar->setEnabled(states.refresh);
    mnuCancelar->setEnabled(vcl::isEditing(state));
    mnuConfirmar->setEnabled(vcl::isEditing(state));
    withholdControlRecordDelete();
    copyMenuStateToButtons();
    // A flag edit of the control record may stay pending while a list page rules the toolbar;
    // the branch panel stays locked until it is saved or cancelled, since entering the branch
    // field closes the control record.
    host::Consiste::SetChildEnabled(*panFilial, !vcl::isEditing(state) && !vcl::isEditing(dtsPadrao->state()));
}

// The control record is never deleted from the toolbar: while one of its pages is shown, delete
// stays off whichever data source's rules ran last (a branch load ends with those of the report
// permissions).
void TfrmParamZTA::withholdControlRecordDelete() {
    if (shownListPage()) return;
    mnuExcluir->setEnabled(false);
    sbtExcluir->setEnabled(false);
}

void TfrmParamZTA::dtsPadraoStateChange(vcl::Component*) {
    const DataSetState state = dtsPadrao->state();
    const bool browsing = state == DataSetState::Browse;
    applyCommandStates({.include = browsing && cdsControle->isEmpty(),
                        .alter = browsing && !cdsControle->isEmpty(),
                        .refresh = browsing && !cdsControle->isEmpty()},
                       state);
    controlaAlmoxLocal();
    const bool certificate = flagOn(*cdsControle, "IDCERPRACABDANFE");
    lblCertPrAcab->setEnabled(certificate);
    dbeCertPrAcab->setEnabled(certificate);
    btpCertPrAcab->setEnabled(certificate);
    const bool unified = flagOn(*cdsControle, "IDUTILCONTANAUNI");
    btnFiliCtrl->setEnabled(unified);
    dbeFiliCtrl->setEnabled(unified);
    grbFiliCtrl->setEnabled(unified);
    sbtModelo->setEnabled(!vcl::isEditing(state));
}

void TfrmParamZTA::applyListRules(const zta07300::ListPage& list) {
    const bool inserting = list.source->state() == DataSetState::Insert;
    for (const zta07300::ColumnButton& button : list.buttons)
        setColumnButton(*list.grid, button.field, inserting ? button.inserting : button.otherwise);
    applyCommandStates(listRules(*list.source, list.alterOffered), list.source->state());
}

void TfrmParamZTA::dtsTipoOperAnaStateChange(vcl::Component*) { applyListRules(listPageOf(*dtsTipoOperAna)); }

void TfrmParamZTA::dtsPermissoesStateChange(vcl::Component*) { applyListRules(listPageOf(*dtsPermissoes)); }

void TfrmParamZTA::dtsPermiRelStateChange(vcl::Component*) { applyListRules(listPageOf(*dtsPermiRel)); }
