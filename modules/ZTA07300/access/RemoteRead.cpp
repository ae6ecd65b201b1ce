// Remote reads of the parameters server: the reply passes the host's check and replaces a
// dataset's data.
#include "cli_ZTA07300.h"
#include "host/forms/Consiste.h"
#include "vcl/data/ClientDataSet.h"

void TfrmParamZTA::readInto(vcl::ClientDataSet& dataSet, const std::string& method,
                            std::vector<wire::Argument> args) {
    dataSet.setData(host::Consiste::CheckResultServ(netParamCQ.Call(method, std::move(args)), true, 0).packet());
}
