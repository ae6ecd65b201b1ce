// The base form's handlers: creation and close, the commands on dtsPadrao's dataset and the
// toolbar rules.
#include "host/forms/PadraoSimples.h"
#include "host/forms/Procurar.h"
#include "vcl/Menu.h"
#include "vcl/Texts.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

namespace host {

// May be null when no dataset is attached to dtsPadrao, so the click handlers test the result
// before using it.
vcl::DataSet* TfrmPadraoSimples::dataSetPadrao() const { return dtsPadrao->dataSet(); }

// Applies the toolbar rules once by hand, so that the menu and buttons fit the dataset before its
// first state change. The qualified name runs this class's rules even where a derived form has its
// own version.
void TfrmPadraoSimples::FormCreate(vcl::Component*) { TfrmPadraoSimples::dtsPadraoStateChange(dtsPadrao); }

namespace {

// An edit in progress counts for any kind of dataset; changes already posted but still pending
// count only for a ClientDataSet, where changeCount() reports them.
bool hasChanges(const vcl::DataSet& dataSet) {
    const auto* client = dynamic_cast<const vcl::ClientDataSet*>(&dataSet);
    return vcl::isEditing(dataSet.state()) || (client && client->changeCount() > 0);
}

// The open edit is cancelled first and changeCount() read after it, so the second step deals with
// just the changes still pending then.
void discardChanges(vcl::DataSet& dataSet) {
    if (vcl::isEditing(dataSet.state())) dataSet.cancel();
    if (auto* client = dynamic_cast<vcl::ClientDataSet*>(&dataSet); client && client->changeCount() > 0)
        client->cancelUpdates();
}

}  // namespace

// Looks at the datasets among the form's components, not just at dtsPadrao's. One question covers
// them together: Yes discards the changes of those collected, No keeps the form open and the data
// untouched.
void TfrmPadraoSimples::FormCloseQuery(vcl::Component*, bool& canClose) {
    std::vector<vcl::DataSet*> changed;
    for (vcl::Component* component : components())
        if (auto* dataSet = dynamic_cast<vcl::DataSet*>(component); dataSet && hasChanges(*dataSet))
            changed.push_back(dataSet);
    // With nothing to lose, canClose keeps the value the caller gave it.
    if (changed.empty()) return;
    canClose = vcl::messageDlg(std::string(vcl::libText(vcl::LibText::CloseUnsavedQuestion)),
                               vcl::MsgDlgType::Confirmation, {vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No}) == vcl::mrYes;
    if (canClose)
        for (vcl::DataSet* dataSet : changed) discardChanges(*dataSet);
}

void TfrmPadraoSimples::FormClose(vcl::Component*, vcl::CloseAction& action) { action = vcl::CloseAction::Free; }

void TfrmPadraoSimples::sbtIncluirClick(vcl::Component*) {
    if (vcl::DataSet* dataSet = dataSetPadrao()) dataSet->insert();
}

void TfrmPadraoSimples::sbtAlterarClick(vcl::Component*) {
    if (vcl::DataSet* dataSet = dataSetPadrao()) dataSet->edit();
}

void TfrmPadraoSimples::sbtExcluirClick(vcl::Component*) {
    vcl::DataSet* dataSet = dataSetPadrao();
    // Checked before the question, so the user is not asked to confirm deleting a row that does
    // not exist.
    if (!dataSet || dataSet->isEmpty()) return;
    if (msgMensagensPadroes->ShowMsg("Excl", vcl::MsgDlgType::Confirmation, {vcl::MsgDlgBtn::Yes, vcl::MsgDlgBtn::No},
                                     0) == vcl::mrYes)
        dataSet->deleteRecord();
}

void TfrmPadraoSimples::sbtProcurarClick(vcl::Component*) {
    if (vcl::DataSet* dataSet = dataSetPadrao()) Procurar::Procura(*dataSet);
}

void TfrmPadraoSimples::sbtVerificarClick(vcl::Component*) {}

void TfrmPadraoSimples::sbtCancelarClick(vcl::Component*) {
    if (vcl::DataSet* dataSet = dataSetPadrao()) dataSet->cancel();
}

void TfrmPadraoSimples::sbtConfirmarClick(vcl::Component*) {
    vcl::DataSet* dataSet = dataSetPadrao();
    // Outside an edit there is nothing to post, so the click is ignored.
    if (dataSet && vcl::isEditing(dataSet->state())) dataSet->post();
}

void TfrmPadraoSimples::sbtImprimirClick(vcl::Component*) {}

void TfrmPadraoSimples::sbtAjudaClick(vcl::Component*) {}

void TfrmPadraoSimples::sbtFecharClick(vcl::Component*) { close(); }

// Derives the menu from the dataset's state. Browsing an empty dataset leaves just mnuIncluir
// enabled; with rows, mnuAlterar, mnuExcluir, mnuProcurar and mnuVerificar join it. During an edit
// just mnuCancelar and mnuConfirmar are enabled.
void TfrmPadraoSimples::dtsPadraoStateChange(vcl::Component*) {
    const vcl::DataSetState state = dtsPadrao->state();
    const bool browsing = state == vcl::DataSetState::Browse;
    // The short circuit matters: the dataset pointer is followed in Browse state only, not while
    // the source has no open dataset.
    const bool withRows = browsing && !dataSetPadrao()->isEmpty();
    mnuIncluir->setEnabled(browsing);
    mnuAlterar->setEnabled(withRows);
    mnuExcluir->setEnabled(withRows);
    mnuProcurar->setEnabled(withRows);
    mnuVerificar->setEnabled(withRows);
    mnuCancelar->setEnabled(vcl::isEditing(state));
    mnuConfirmar->setEnabled(vcl::isEditing(state));
    copyMenuStateToButtons();
}

// The buttons take their state from the menu items, so the rules live in one place. It must run
// after the items are set, or the buttons show the previous state.
void TfrmPadraoSimples::copyMenuStateToButtons() {
    sbtIncluir->setEnabled(mnuIncluir->enabled());
    sbtAlterar->setEnabled(mnuAlterar->enabled());
    sbtExcluir->setEnabled(mnuExcluir->enabled());
    sbtProcurar->setEnabled(mnuProcurar->enabled());
    sbtVerificar->setEnabled(mnuVerificar->enabled());
    sbtCancelar->setEnabled(mnuCancelar->enabled());
    sbtConfirmar->setEnabled(mnuConfirmar->enabled());
}

}  // namespace host
