// The branch panel: choosing the branch, checking it against the database and loading its data.
#include "cli_ZTA07300.h"
#include "access/BranchLookup.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/ShowAvi.h"
#include "shell/LookupCheck.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

void TfrmParamZTA::panFilialEnter(vcl::Component*) {
    sbtModelo->setEnabled(false);
    edtNmFiliCtrl->setText("");
}

// Closes the control record as soon as the code box is entered, because it belongs to the branch
// chosen before; panFilialExit reads it again.
void TfrmParamZTA::medFilialEnter(vcl::Component*) { cdsControle->close(); }

void TfrmParamZTA::medFilialChange(vcl::Component*) { edtFilial->setText(""); }

void TfrmParamZTA::btpFilialBeforePesq(vcl::Component*, bool&) { zta07300::openBranches(*qryFilial, "", "T"); }

void TfrmParamZTA::btpFilialAfterPesq(vcl::Component*) {
    // Code first, name second: a change of the code box clears the name through medFilialChange,
    // so the other order could leave the name blank.
    medFilial->setText(qryFilial->FieldByName("CDFILIAL").asString());
    edtFilial->setText(qryFilial->FieldByName("NMFILIAL").asString());
}

void TfrmParamZTA::Vd_Filial(bool boTestaVazio) {
    zta07300::LookupCheck{
        .putFocus = zta07300::focusInto(*medFilial),
        .code = medFilial->text(),
        .emptyKey = "Filial_inf",
        .width = 4,
        .store = [this](const std::string& code) { medFilial->setText(code); },
        .lookUp =
            [this](const std::string&) {
                // Searches by the text of the box, not by the argument, so the box must already
                // hold the code that store writes. The query stays on the branch found, and fill
                // takes the name from it.
                zta07300::openBranches(*qryFilial, medFilial->text(), "");
                return !qryFilial->IsEmpty();
            },
        .unknownKey = "Filial_cad",
        .fill = [this](const std::string&) { edtFilial->setText(qryFilial->FieldByName("NMFILIAL").asString()); }}
        .run(*msgPadrao, boTestaVazio);
}

void TfrmParamZTA::panFilialExit(vcl::Component*) {
    // An empty code is refused here too. The check comes first because every read below but none
    // above it depends on the branch.
    Vd_Filial(true);
    {
        host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kReading);
        readInto(*cdsControle, "GetControle", {branch()});
        readInto(*cdsControlEstq, "getControlEstq", {branch()});
        readInto(*cdsConsAgenda, "getConsGeraReana", {branch()});
        readInto(*cdsPermiRel, "getPermiRel", {branch()});
    }
    // Must follow the reads: it takes its flags from cdsControle and cdsControlEstq.
    controlaAlmoxLocal();
    pgcPadrao->setActivePage(tshParametros);
    setToolbar(rulingList_);
    sbtModelo->setEnabled(true);
}
