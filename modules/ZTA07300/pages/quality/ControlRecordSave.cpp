// Saving the control record: its change set goes to the server with the null-field list as soon
// as the record is posted or deleted. A save the server refuses, or that does not reach it, drops
// the record's unsaved changes.
#include "PKG_ZTA07300.h"
#include "cli_ZTA07300.h"
#include "host/forms/Consiste.h"
#include "host/forms/ShowAvi.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

void TfrmParamZTA::cdsControleAfterPost(vcl::DataSet&) { saveControle(); }

void TfrmParamZTA::cdsControleAfterDelete(vcl::DataSet&) { saveControle(); }

void TfrmParamZTA::saveControle() {
    if (cdsControle->changeCount() == 0) return;
    try {
        {
            host::ShowAvi::Scope busy(nullptr, 1);
            // The list goes by value: what the server leaves in it is not used.
            std::vector<wire::Argument> args{cdsControle->delta(), stControle_CamposNull};
            host::Consiste::CheckResultServ(netParamCQ.Call("SetControle", std::move(args)), true, 0);
        }
        cdsControle->mergeChangeLog();
    } catch (...) {
        cdsControle->cancelUpdates();
        // Dropping a new record changes no state: the rules must see that include is possible again.
        dtsPadraoStateChange(dtsPadrao);
        throw;
    }
}
