// The branch panel: choosing the branch, checking it against the database and loading its data.
#include "cli_ZTA07300.h"
#include "access/BranchLookup.h"
#include "resources/MessageTable.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/Consiste.h"
#include "host/forms/ShowAvi.h"
#include "shell/Focus.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

void TfrmParamZTA::panFilialEnter(vcl::Component*) {
    sbtModelo->setEnabled(false);
    edtNmFiliCtrl->setText("");
}

// Closing the control record here keeps the old branch's data from standing under a code that is
// being changed. It is read again when the panel is left.
void TfrmParamZTA::medFilialEnter(vcl::Component*) { cdsControle->close(); }

void TfrmParamZTA::medFilialChange(vcl::Component*) { edtFilial->setText(""); }

void TfrmParamZTA::btpFilialBeforePesq(vcl::Component*, bool&) { zta07300::openBranches(*qryFilial, "", "T"); }

void TfrmParamZTA::btpFilialAfterPesq(vcl::Component*) {
    // Code before name: changing the code runs medFilialChange, which would blank a name set
    // earlier.
    medFilial->setText(qryFilial->FieldByName("CDFILIAL").asString());
    edtFilial->setText(qryFilial->FieldByName("NMFILIAL").asString());
}

// With boTestaVazio false an empty code is accepted quietly and nothing is looked up. The guard
// comes first so that either failure below sends the focus back to the code box.
void TfrmParamZTA::Vd_Filial(bool boTestaVazio) {
    const zta07300::FocusBackOnFailure onFailure(*medFilial);
    if (host::Consiste::EmptyString(medFilial->text())) {
        if (boTestaVazio) zta07300::report(*msgPadrao, "Filial_inf");
        return;
    }
    medFilial->setText(host::Consiste::Ajusta(medFilial->text(), 4));
    zta07300::openBranches(*qryFilial, medFilial->text(), "");
    if (qryFilial->IsEmpty()) zta07300::report(*msgPadrao, "Filial_cad");
    edtFilial->setText(qryFilial->FieldByName("NMFILIAL").asString());
}

// A refused branch leaves by exception from the first call, so nothing is read and sbtModelo stays
// disabled as panFilialEnter left it.
void TfrmParamZTA::panFilialExit(vcl::Component*) {
    Vd_Filial(true);
    {
        host::ShowAvi::Scope busy(nullptr, 6);
        readInto(*cdsControle, "GetControle", {branch()});
        readInto(*cdsControlEstq, "getControlEstq", {branch()});
        readInto(*cdsConsAgenda, "getConsGeraReana", {branch()});
        readInto(*cdsPermiRel, "getPermiRel", {branch()});
    }
    controlaAlmoxLocal();
    pgcPadrao->setActivePage(tshParametros);
    // Has to follow setActivePage, since it does nothing while a list page is shown. It switches
    // off the delete that the report permissions' rules may have enabled during the load.
    withholdControlRecordDelete();
    sbtModelo->setEnabled(true);
}
