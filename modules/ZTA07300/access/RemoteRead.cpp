// Remote reads of the parameters server whose reply replaces a dataset's data: checked by the
// host (a failure is shown there), or loaded directly (a failure goes on to the host's error
// display).
#include "cli_ZTA07300.h"
#include "host/forms/Consiste.h"
#include "vcl/data/ClientDataSet.h"

void TfrmParamZTA::readInto(vcl::ClientDataSet& dataSet, const std::string& method, std::vector<wire::Argument> args) {
    dataSet.setData(host::Consiste::CheckResultServ(netParamCQ.Call(method, std::move(args)), true, 0).packet());
}

void TfrmParamZTA::readDirect(vcl::ClientDataSet& dataSet, const std::string& method,
                              std::vector<wire::Argument> args) {
    dataSet.setData(host::Consiste::CheckResultServ(netParamCQ.Call(method, std::move(args)), false, 0).packet());
}
