// The toolbar commands, routed by the active page: a list page's commands act on its own list (the
// table in shell/ListPages.cpp), the control record's pages use the base form's commands on
// dtsPadrao.
#include "cli_ZTA07300.h"
#include "host/forms/Procurar.h"
#include "resources/Fields.h"
#include "shell/GridColumns.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

using host::TfrmPadraoSimples;

// Only an explicit Yes counts; any other result of the dialog means no.
bool TfrmParamZTA::askYes(const char* key) const {
    return msgMensagensPadroes->ShowMsg(key, vcl::MsgDlgType::Confirmation, {vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No},
                                        0) == vcl::mrYes;
}

// The page whose row cancel and confirm act on. Null sends them to the control record: either no
// list page is shown, or the page also edits control flags and dtsPadrao is in an editing state.
// With a flag edit pending on tshAna the result is null; once it is posted or cancelled, the
// result is the tshAna entry again.
const zta07300::ListPage* TfrmParamZTA::rowCommandsPage() const {
    const zta07300::ListPage* list = shownListPage();
    return list && list->editsControlFlags && vcl::isEditing(dtsPadrao->state()) ? nullptr : list;
}

void TfrmParamZTA::sbtIncluirClick(vcl::Component* sender) {
    const zta07300::ListPage* list = shownListPage();
    if (!list) return TfrmPadraoSimples::sbtIncluirClick(sender);
    list->dataSet->insert();
    list->dataSet->fieldByName(list->includeFocus).focusControl();
    // Passes the dataset's actual state after the insert rather than a fixed true, so grid editing
    // goes on only if the new row is still being inserted.
    if (list->includeSetsEditing) zta07300::setGridEditing(*list->grid, zta07300::inserting(*list->dataSet));
}

void TfrmParamZTA::sbtAlterarClick(vcl::Component* sender) {
    const zta07300::ListPage* list = shownListPage();
    if (!list) return TfrmPadraoSimples::sbtAlterarClick(sender);
    // Leaves before edit(), so a page without an alter field never enters the edit state.
    if (!list->alterFocus) return;
    list->dataSet->edit();
    list->dataSet->fieldByName(list->alterFocus).focusControl();
}

void TfrmParamZTA::sbtExcluirClick(vcl::Component* sender) {
    const zta07300::ListPage* list = shownListPage();
    if (!list) {
        // Outside the list pages, delete reaches the base form only from tshParametros; on any
        // other such page the click does nothing.
        if (pgcPadrao->activePage() == tshParametros) TfrmPadraoSimples::sbtExcluirClick(sender);
        return;
    }
    if (askYes("Excl")) list->dataSet->deleteRecord();
    // The toolbar is set again after either answer.
    setToolbar(list);
}

void TfrmParamZTA::sbtProcurarClick(vcl::Component* sender) {
    const zta07300::ListPage* list = shownListPage();
    if (!list) return TfrmPadraoSimples::sbtProcurarClick(sender);
    host::Procurar::Procura(*list->dataSet);
}

void TfrmParamZTA::sbtVerificarClick(vcl::Component*) { readPage(*pgcPadrao->activePage()); }

void TfrmParamZTA::sbtCancelarClick(vcl::Component* sender) {
    const zta07300::ListPage* list = rowCommandsPage();
    if (!list) {
        TfrmPadraoSimples::sbtCancelarClick(sender);
        return setToolbar(nullptr);
    }
    if (askYes("Canc")) list->dataSet->cancel();
    setToolbar(list);
}

void TfrmParamZTA::sbtConfirmarClick(vcl::Component* sender) {
    // Asks for the shown page, not rowCommandsPage(), so the check also runs when the confirm is
    // about to post the control record. An exception from it leaves everything unposted.
    if (const zta07300::ListPage* shown = shownListPage(); shown && shown->beforeConfirm)
        (this->*shown->beforeConfirm)();
    // Chosen after the check, so that the target reflects the editing state the check leaves
    // behind.
    const zta07300::ListPage* list = rowCommandsPage();
    if (!list) {
        TfrmPadraoSimples::sbtConfirmarClick(sender);
        return setToolbar(nullptr);
    }
    list->dataSet->post();
    setToolbar(list);
}
