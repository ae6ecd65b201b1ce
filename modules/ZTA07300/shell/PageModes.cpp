// Leaving and entering pages, and reading a page's data again.
#include "cli_ZTA07300.h"
#include "host/forms/ShowAvi.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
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
