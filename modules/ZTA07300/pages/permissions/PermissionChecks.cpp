// The checks and searches the two permission pages share: the operator group of a row, validated
// through the server and picked from the database.
#include "pages/permissions/PermissionChecks.h"

#include "cli_ZTA07300.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/Messages.h"
#include "host/forms/Pesquisa.h"
#include "resources/Fields.h"
#include "shell/LookupCheck.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"

namespace zta07300 {

// Supplies the steps that checking and searching codes in a permission grid have in common.
// showColumn returns an action for later use, which opens the page before focusing the field; it
// holds references, so pages, page and field must outlive it. checkOperatorGroup validates a group
// through the server and searchOperatorGroup picks one from the database, and both end by writing
// DSGRUPOPER beside the code.
std::function<void()> showColumn(vcl::PageControl& pages, vcl::TabSheet& page, vcl::Field& field) {
    return [&pages, &page, &field] {
        pages.setActivePage(&page);
        field.focusControl();
    };
}

void searchInto(host::TADOIBQuery& lookup, const char* parameter, vcl::DataSource& source, std::string_view titles,
                vcl::DataSet& row, std::initializer_list<std::pair<const char*, const char*>> copies) {
    lookup.Close();
    // Clears whatever code an earlier lookup left in the parameter, so the search does not start
    // limited to it.
    lookup.ParamByName(parameter).clear();
    lookup.Open();
    // A search closed without a choice leaves the row untouched.
    if (!host::Pesquisa::Pesquisar(source, titles, false, true)) return;
    for (const auto& [rowField, lookupField] : copies)
        row.fieldByName(rowField).setAsString(lookup.FieldByName(lookupField).asString());
}

}  // namespace zta07300

void TfrmParamZTA::checkOperatorGroup(vcl::ClientDataSet& dataSet, const char* codeField, vcl::TabSheet& page,
                                      bool boTestaVazio) {
    vcl::Field& code = dataSet.fieldByName(codeField);
    zta07300::LookupCheck{
        .putFocus = zta07300::showColumn(*pgcPadrao, page, code),
        .code = code.asString(),
        .emptyKey = "GrOper_Inf",
        .width = 2,
        .store = [&code](const std::string& fitted) { code.setAsString(fitted); },
        .applies = zta07300::inserting(dataSet),
        .lookUp =
            [this, &code](const std::string&) {
                // Asks with the field's content, so the code fitted to two characters must be
                // stored before this runs.
                readInto(*cdsVdGrupoOper, "GetVdGrupoOper", {code.asString()});
                return !cdsVdGrupoOper->isEmpty();
            },
        .unknownKey = "GrOper_NCad",
        .fill =
            [this, &dataSet](const std::string&) {
                // Relies on the row the lookup has just read into cdsVdGrupoOper.
                dataSet.fieldByName("DSGRUPOPER").setAsString(cdsVdGrupoOper->fieldByName("DSGRUPOPER").asString());
            }}
        .run(*msgPadrao, boTestaVazio);
}

void TfrmParamZTA::searchOperatorGroup(vcl::DataSet& dataSet, const char* codeField) {
    zta07300::searchInto(*qryGrupOper, "P_CDGRUPOPER", *dtsGrupOper,
                         msgPadrao->Msg("Grupo de Operadores") + "|" + msgPadrao->Msg("grupo_NCad"), dataSet,
                         {{codeField, "CDGRUPOPER"}, {"DSGRUPOPER", "DSGRUPOPER"}});
}
