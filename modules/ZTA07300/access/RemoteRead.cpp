// Remote reads of the parameters server whose reply replaces a dataset's data: checked by the
// host (a failure is shown there), or raised by it (a failure goes on to the host's error
// display). The reply's rows go straight into the dataset as they are decoded, which takes them
// once the reply is known to be good and to carry a packet.
#include "cli_ZTA07300.h"
#include "host/forms/Consiste.h"
#include "vcl/data/ClientDataSet.h"

namespace {

void loadReply(host::TNetConnection& server, vcl::ClientDataSet& dataSet, const std::string& method,
               std::vector<wire::Argument> args, bool showMessage) {
    dataSet.loadFrom([&](wire::PacketSink& rows) {
        // packet() refuses a good reply whose result is no packet, as reading it into a dataset did.
        host::Consiste::CheckResultServ(server.Call(method, std::move(args), rows), showMessage, 0).packet();
    });
}

}  // namespace

void TfrmParamZTA::readInto(vcl::ClientDataSet& dataSet, const std::string& method, std::vector<wire::Argument> args) {
    loadReply(netParamCQ, dataSet, method, std::move(args), true);
}

void TfrmParamZTA::readIntoRaising(vcl::ClientDataSet& dataSet, const std::string& method,
                                   std::vector<wire::Argument> args) {
    loadReply(netParamCQ, dataSet, method, std::move(args), false);
}
