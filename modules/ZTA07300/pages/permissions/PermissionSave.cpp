// Saving a permission list: its change set goes to the server as soon as a row is posted or
// deleted. A save the server refuses, or that does not reach it, cancels the list's unsaved
// changes, so the list shows what the server holds.
#include "cli_ZTA07300.h"
#include "host/forms/Consiste.h"
#include "host/forms/ShowAvi.h"
#include "vcl/data/ClientDataSet.h"

bool TfrmParamZTA::savePermissions(vcl::ClientDataSet& dataSet, const char* method) {
    if (dataSet.changeCount() == 0) return false;
    try {
        host::ShowAvi::Scope busy(nullptr, 1);
        host::Consiste::CheckResultServ(netParamCQ.Call(method, {dataSet.delta()}), true, 0);
        dataSet.mergeChangeLog();
    } catch (...) {
        dataSet.cancelUpdates();
        throw;
    }
    return true;
}
