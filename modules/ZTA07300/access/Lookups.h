#pragma once
// The screen's four code lookups, read straight from the database through the host's data module:
// branches, entry operation types, operator groups and sectors. Each has its statement per
// database dialect, its parameters and its result fields as the search dialogs show them, and a
// data source over its rows.

#include "host/data/ADOIBQuery.h"
#include "vcl/data/DataSource.h"

namespace host {
class TdtmDBGeral;
}

namespace zta07300 {

struct Lookup {
    host::TADOIBQuery* query;
    vcl::DataSource* source;  // over query->Query()
};

// Each creates its lookup and data source, owned by `owner` and named as on the form.
Lookup createQryFilial(vcl::Component* owner, host::TdtmDBGeral& database);      // dtsFilial
Lookup createQryTipoOperac(vcl::Component* owner, host::TdtmDBGeral& database);  // dtsTipoOper
Lookup createQryGrupOper(vcl::Component* owner, host::TdtmDBGeral& database);    // dtsGrupOper
Lookup createQrySetor(vcl::Component* owner, host::TdtmDBGeral& database);       // dtsSetor

}  // namespace zta07300
