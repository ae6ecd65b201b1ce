// Saving the control record: its change set goes to the server with the null-field list as soon
// as the record is posted or deleted. A save the server refuses, or that does not reach it, drops
// the record's unsaved changes.
#include "PKG_ZTA07300.h"
#include "cli_ZTA07300.h"

void TfrmParamZTA::cdsControleAfterPost(vcl::DataSet&) { saveControle(); }

void TfrmParamZTA::cdsControleAfterDelete(vcl::DataSet&) { saveControle(); }

void TfrmParamZTA::saveControle() {
    // The list goes by reference: it then holds what the server left in it.
    std::vector<wire::Argument> list{stControle_CamposNull};
    if (saveChanges(*cdsControle, "SetControle", list)) stControle_CamposNull = wire::argumentText(list[0]);
}
