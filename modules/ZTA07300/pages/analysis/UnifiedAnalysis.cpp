// Unified analysis control: the box that puts the branch under a control branch, the control-branch
// code with its search, the check of that code against the branch table, and the checks confirm
// runs on the "Análise" page while the box is ticked.
#include "cli_ZTA07300.h"
#include "access/BranchLookup.h"
#include "resources/MessageTable.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/BtnPesquisa.h"
#include "shell/Focus.h"
#include "shell/LookupCheck.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

namespace {

constexpr const char* kControlBranchField = "CDFILICONTANAUNI";

}  // namespace

void TfrmParamZTA::dbcIdUtilCtrlAnalUniClick(vcl::Component*) {
    const bool ticked = dbcIdUtilCtrlAnalUni->checked();
    if (!ticked) {
        // A record shown with the flag off leaves the enabling to the toolbar rules.
        if (!vcl::isEditing(dtsPadrao->state())) return;
        edtNmFiliCtrl->setText("");
        cdsControle->fieldByName(kControlBranchField).setAsString("");
    }
    for (vcl::Control* control : std::initializer_list<vcl::Control*>{grbFiliCtrl, dbeFiliCtrl, btnFiliCtrl})
        control->setEnabled(ticked);
}

void TfrmParamZTA::dbeFiliCtrlChange(vcl::Component*) {
    if (vcl::isEditing(dtsPadrao->state())) edtNmFiliCtrl->setText("");
}

void TfrmParamZTA::dbeFiliCtrlExit(vcl::Component*) {
    if (vcl::isEditing(dtsPadrao->state())) Vd_FiliCtrl(false);
}

void TfrmParamZTA::btnFiliCtrlBeforePesq(vcl::Component*, bool&) { zta07300::openBranches(*qryFilial, "", "T"); }

void TfrmParamZTA::btnFiliCtrlAfterPesq(vcl::Component*) {
    if (dtsPadrao->state() == vcl::DataSetState::Browse) dtsPadrao->edit();
    cdsControle->fieldByName(kControlBranchField).setAsString(qryFilial->FieldByName("CDFILIAL").asString());
    edtNmFiliCtrl->setText(qryFilial->FieldByName("NMFILIAL").asString());
}

void TfrmParamZTA::Vd_FiliCtrl(bool boTestaVazio) {
    zta07300::LookupCheck{
        .putFocus = zta07300::focusInto(*dbeFiliCtrl),
        .code = dbeFiliCtrl->text(),
        .emptyKey = "FiliCtrl_inf",
        .width = 4,
        // The adjusted code goes into the record itself (the box follows it): the record's post
        // runs this check after its controls wrote their text, and must store what it checked.
        .store = [this](const std::string& code) { cdsControle->fieldByName(kControlBranchField).setAsString(code); },
        .lookUp =
            [this](const std::string& code) {
                zta07300::openBranches(*qryFilial, code, "");
                return !qryFilial->IsEmpty();
            },
        .unknownKey = "Filial_cad",
        .fill =
            [this](const std::string& code) {
                if (code == branch()) zta07300::report(*msgPadrao, "Filial_Dif");
                edtNmFiliCtrl->setText(qryFilial->FieldByName("NMFILIAL").asString());
            }}
        .run(*msgPadrao, boTestaVazio);
}

void TfrmParamZTA::checkUnifiedAnalysis() {
    if (!dbcIdUtilCtrlAnalUni->checked()) return;
    readInto(*cdsVd_AnaUnif, "GetVd_AnaUnif", {dbeFiliCtrl->text()});
    const auto refuse = [this](const char* key) {
        zta07300::focusBack(*dbcIdUtilCtrlAnalUni);
        zta07300::report(*msgPadrao, key);
    };
    if (!cdsVd_AnaUnif->isEmpty()) refuse("Fili_Ctrl_cad");
    if (!cdsTipoOperAna->isEmpty()) refuse("NDev_Oper_Ana");
}
