// The operation types whose stock entries generate an analysis: rows are only inserted or deleted,
// each checked against the database and the server before it is posted and saved at once.
#include <charconv>

#include "PKG_ZTA07300.h"
#include "cli_ZTA07300.h"
#include "resources/Fields.h"
#include "resources/MessageTable.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/Consiste.h"
#include "host/forms/Messages.h"
#include "host/forms/Pesquisa.h"
#include "host/forms/ShowAvi.h"
#include "vcl/Exceptions.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSource.h"

using zta07300::inserting;

namespace {

constexpr const char* kCode = "CDTIPOOPER";

// Opens the entry operation types on one code or, with "T", on all of them.
void openOperationTypes(host::TADOIBQuery& query, const std::string& code, const std::string& all) {
    query.Close();
    query.ParamByName("P_TIPO").setAsString(code);
    query.ParamByName("P_TODOS").setAsString(all);
    query.Open();
}

// The row number the server issued, as a number; anything else abandons the post.
double sequenceNumber(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        throw vcl::Exception("O servidor não deu um número de sequência válido para o tipo de operação: \"" + text +
                             "\".");
    return number;
}

}  // namespace

void TfrmParamZTA::readOperationTypes() {
    try {
        readInto(*cdsTipoOperAna, "GetTipoOperAna", {branch(), "T"});
        operationTypesBranch_ = branch();
    } catch (...) {
        if (operationTypesBranch_ != branch()) {
            cdsTipoOperAna->close();
            operationTypesBranch_.reset();
        }
        throw;
    }
}

void TfrmParamZTA::readOperationTypesOfBranch() {
    if (operationTypesBranch_ == branch()) return;
    // Loading the list runs its data source's rules; the control record being posted keeps the
    // toolbar, so its rules are applied again, whether the read succeeds or not.
    try {
        readPage(*tshAna);
    } catch (...) {
        setToolbar(nullptr);
        throw;
    }
    setToolbar(nullptr);
}

void TfrmParamZTA::cdsTipoOperAnaNewRecord(vcl::DataSet& dataSet) { dataSet.fieldByName(kCode).focusControl(); }

// Rows are never changed in place: a wrong one is deleted and a new one inserted.
void TfrmParamZTA::cdsTipoOperAnaBeforeEdit(vcl::DataSet&) { vcl::Abort(); }

void TfrmParamZTA::dbgOperEditButtonClick(vcl::Component*) {
    if (dbgOper->selectedField() != &cdsTipoOperAna->fieldByName(kCode)) return;
    openOperationTypes(*qryTipoOperac, "", "T");
    if (!host::Pesquisa::Pesquisar_Plus(*dtsTipoOper, msgPadrao->Msg("OPERA") + "|" + msgPadrao->Msg("OPERA_CAD"),
                                        false, true))
        return;
    if (!inserting(*cdsTipoOperAna)) cdsTipoOperAna->insert();
    for (const char* field : {kCode, "NMTIPOOPER", "IDENTRSAIDOP"})
        cdsTipoOperAna->fieldByName(field).setAsString(qryTipoOperac->FieldByName(field).asString());
}

void TfrmParamZTA::dbgOperColExit(vcl::Component*) {
    if (!inserting(*cdsTipoOperAna)) return;
    // The code as typed: an unknown one leaves both the code and the name empty.
    openOperationTypes(*qryTipoOperac, cdsTipoOperAna->fieldByName(kCode).asString(), "");
    for (const char* field : {kCode, "NMTIPOOPER"})
        cdsTipoOperAna->fieldByName(field).setAsString(qryTipoOperac->FieldByName(field).asString());
}

void TfrmParamZTA::vd_TipoOper() {
    vcl::Field& code = cdsTipoOperAna->fieldByName(kCode);
    const auto refuse = [&code, this](const char* key) {
        code.focusControl();
        zta07300::report(*msgPadrao, key);
    };
    if (host::Consiste::EmptyString(code.asString())) refuse("Tipo_deve");
    if (inserting(*cdsTipoOperAna)) {
        code.setAsString(host::Consiste::Ajusta(code.asString(), 2));
        openOperationTypes(*qryTipoOperac, code.asString(), "");
        if (qryTipoOperac->IsEmpty()) refuse("OPERA_CAD");
        for (const char* field : {kCode, "NMTIPOOPER", "IDENTRSAIDOP"})
            cdsTipoOperAna->fieldByName(field).setAsString(qryTipoOperac->FieldByName(field).asString());
    }
    {
        host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kReading);
        readInto(*cdsVDOperAna, "GetTipoOperAna", {branch(), code.asString()});
    }
    if (!cdsVDOperAna->isEmpty()) refuse("Oper_ja");
}

void TfrmParamZTA::cdsTipoOperAnaBeforePost(vcl::DataSet& dataSet) {
    vd_TipoOper();
    // The row being posted is in the list, so with the box ticked the list is never empty here.
    if (pgcPadrao->activePage() == tshAna && dbcIdUtilCtrlAnalUni->checked())
        zta07300::report(*msgPadrao, "NDev_Oper_Ana");
    dataSet.fieldByName("CDFILIAL").setAsString(branch());
    if (inserting(dataSet)) {
        prx = host::Consiste::CheckResultServ(netParamCQ.Call("GetSeqtpopana", {branch()}), true, 0).text();
        dataSet.fieldByName("NRSEQTPOPANA").setAsFloat(sequenceNumber(prx));
    }
}

void TfrmParamZTA::cdsTipoOperAnaAfterPost(vcl::DataSet&) { saveTipoOperAna(true); }

void TfrmParamZTA::cdsTipoOperAnaAfterDelete(vcl::DataSet&) { saveTipoOperAna(false); }

void TfrmParamZTA::saveTipoOperAna(bool reload) {
    if (cdsTipoOperAna->changeCount() == 0) return;
    // The list is read again under the animation of the save; once stored, a failure of that read
    // must not take the row out of the list.
    host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kSaving);
    if (saveChanges(*cdsTipoOperAna, "SetTipoOperAna") && reload) readPage(*tshAna);
}
