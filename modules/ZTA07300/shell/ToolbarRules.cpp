// The toolbar rules: the state of the data source whose rules ran decides the maintenance menu, the
// buttons (which copy their menu items) and whether the branch panel can be used; whichever ran
// last stands.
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

// The rules of the control record: one record per branch, never deleted from the toolbar.
CommandStates controlRecordRules(DataSetState state, const vcl::ClientDataSet& record) {
    const bool browsing = state == DataSetState::Browse;
    return {.include = browsing && record.isEmpty(),
            .alter = browsing && !record.isEmpty(),
            .refresh = browsing && !record.isEmpty()};
}

}  // namespace

void TfrmParamZTA::dtsPadraoStateChange(vcl::Component*) { setToolbar(nullptr); }

void TfrmParamZTA::setToolbar(const zta07300::ListPage* ruling) {
    rulingList_ = ruling;
    const DataSetState state = ruling ? ruling->source->state() : dtsPadrao->state();
    if (ruling)
        for (const zta07300::ColumnButton& button : ruling->buttons)
            zta07300::setColumnButton(*ruling->grid, button.field,
                                      zta07300::inserting(*ruling->dataSet) ? button.inserting : button.otherwise);
    CommandStates states =
        ruling ? listRules(*ruling->source, ruling->alterOffered) : controlRecordRules(state, *cdsControle);
    // While a page of the control record is shown, delete stays off whichever rules ran last (a
    // branch load ends with those of the report permissions).
    if (!shownListPage()) states.remove = false;
    mnuIncluir->setEnabled(states.include);
    mnuAlterar->setEnabled(states.alter);
    mnuExcluir->setEnabled(states.remove);
    mnuProcurar->setEnabled(states.search);
    mnuVerificar->setEnabled(states.refresh);
    mnuCancelar->setEnabled(vcl::isEditing(state));
    mnuConfirmar->setEnabled(vcl::isEditing(state));
    copyMenuStateToButtons();
    // A flag edit of the control record may stay pending while a list page rules the toolbar;
    // the branch panel stays locked until it is saved or cancelled, since entering the branch
    // field closes the control record.
    host::Consiste::SetChildEnabled(*panFilial, !vcl::isEditing(state) && !vcl::isEditing(dtsPadrao->state()));
    if (!ruling) enableControlRecordParts();
}

void TfrmParamZTA::enableControlRecordParts() {
    controlaAlmoxLocal();
    const bool certificate = flagOn(*cdsControle, "IDCERPRACABDANFE");
    lblCertPrAcab->setEnabled(certificate);
    dbeCertPrAcab->setEnabled(certificate);
    btpCertPrAcab->setEnabled(certificate);
    const bool unified = flagOn(*cdsControle, "IDUTILCONTANAUNI");
    btnFiliCtrl->setEnabled(unified);
    dbeFiliCtrl->setEnabled(unified);
    grbFiliCtrl->setEnabled(unified);
    sbtModelo->setEnabled(!vcl::isEditing(dtsPadrao->state()));
}
