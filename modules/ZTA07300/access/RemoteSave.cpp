// Saving a dataset: its change set goes to the parameters server as soon as a row is posted or
// deleted. A save the server refuses, or that does not reach it, cancels the dataset's unsaved
// changes, so it shows what the server holds.
#include "cli_ZTA07300.h"
#include "host/forms/Consiste.h"
#include "host/forms/ShowAvi.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

bool TfrmParamZTA::saveChanges(vcl::ClientDataSet& dataSet, const std::string& method) {
    std::vector<wire::Argument> none;
    return saveChanges(dataSet, method, none);
}

bool TfrmParamZTA::saveChanges(vcl::ClientDataSet& dataSet, const std::string& method,
                               std::vector<wire::Argument>& further) {
    if (dataSet.changeCount() == 0) return false;
    try {
        host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kSaving);
        std::vector<wire::Argument> args{dataSet.delta()};
        args.insert(args.end(), further.begin(), further.end());
        host::Consiste::CheckResultServ(netParamCQ.Call(method, args), true, 0);
        std::copy(args.begin() + 1, args.end(), further.begin());
        dataSet.mergeChangeLog();
    } catch (...) {
        dataSet.cancelUpdates();
        // Dropping a new row changes no state: the rules must see the rows that are left.
        setToolbar(listPageEditing(dataSet));
        throw;
    }
    return true;
}
