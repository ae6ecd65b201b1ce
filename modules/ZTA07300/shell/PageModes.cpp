// Leaving and entering pages, reading a page's data again, and the checks of unified analysis
// control that confirm runs on the "Análise" page.
#include "cli_ZTA07300.h"
#include "resources/MessageTable.h"
#include "host/forms/Consiste.h"
#include "host/forms/ShowAvi.h"
#include "shell/Focus.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

void TfrmParamZTA::readPage(const vcl::TabSheet& page) {
    host::ShowAvi::Scope busy(nullptr, 6);
    if (&page == tshParametros || &page == tshReanalise) readInto(*cdsControle, "GetControle", {branch()});
    if (&page == tshReanalise) readInto(*cdsConsAgenda, "getConsGeraReana", {branch()});
    if (&page == tshAna) readInto(*cdsTipoOperAna, "GetTipoOperAna", {branch(), "T"});
    if (&page == tshPermissao) readInto(*cdsPermissoes, "GetPermissoes", {});
    if (&page == tbsRel) readInto(*cdsPermiRel, "getPermiRel", {branch()});
}

void TfrmParamZTA::pgcPadraoChanging(vcl::Component*, bool&) {
    const vcl::TabSheet* leaving = pgcPadrao->activePage();
    if (leaving == tshAna) {
        if (vcl::isEditing(dtsTipoOperAna->state())) cdsTipoOperAna->post();
        return;
    }
    if (vcl::isEditing(dtsPadrao->state())) cdsControle->post();
    if (leaving == tshPermissao) dropUnsavedRow(*cdsPermissoes);
    if (leaving == tbsRel) dropUnsavedRow(*cdsPermiRel);
}

void TfrmParamZTA::dropUnsavedRow(vcl::ClientDataSet& dataSet) {
    if (vcl::isEditing(dataSet.state())) dataSet.cancel();
}

void TfrmParamZTA::pgcPadraoChange(vcl::Component*) {
    const vcl::TabSheet* entered = pgcPadrao->activePage();
    if (entered == tshParametros || entered == tshReanalise)
        dtsPadraoStateChange(dtsPadrao);
    else
        readPage(*entered);
}

void TfrmParamZTA::checkUnifiedAnalysis() {
    readInto(*cdsVd_AnaUnif, "GetVd_AnaUnif", {dbeFiliCtrl->text()});
    const auto refuse = [this](const char* key) {
        zta07300::focusBack(*dbcIdUtilCtrlAnalUni);
        zta07300::report(*msgPadrao, key);
    };
    if (!cdsVd_AnaUnif->isEmpty()) refuse("Fili_Ctrl_cad");
    if (!cdsTipoOperAna->isEmpty()) refuse("NDev_Oper_Ana");
}
