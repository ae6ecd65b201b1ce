// The three connections to the application server's modules: where they connect and their order.
#include "cli_ZTA07300.h"
#include "host/Orvane.h"

namespace {

// Asks the host for address and port at each call, so no copy made when the form was built can go
// stale.
void connectToHostServer(host::TNetConnection& connection) {
    connection.Host = host::Orvane::WebURL();
    connection.Port = host::Orvane::WebPort();
}

}  // namespace

// Must run before FormCreate opens the connections, because these events supply the address they
// connect to.
void TfrmParamZTA::setUpConnections() {
    netParamCQ.BeforeConnect = handler(&TfrmParamZTA::netParamCQBeforeConnect);
    netDocFiscSaid.BeforeConnect = handler(&TfrmParamZTA::netDocFiscSaidBeforeConnect);
    netEnviaEmal.BeforeConnect = handler(&TfrmParamZTA::netEnviaEmalBeforeConnect);
    for (host::TNetConnection* connection : connections()) connection->ThrowException = false;
}

// FormCreate opens and FormClose closes in this order. The pointers refer to members of the form
// and are valid only as long as it lives. A connection added to the form must be listed here to be
// opened and closed with the others.
std::vector<host::TNetConnection*> TfrmParamZTA::connections() { return {&netParamCQ, &netDocFiscSaid, &netEnviaEmal}; }

void TfrmParamZTA::netParamCQBeforeConnect(host::TNetConnection& sender) { connectToHostServer(sender); }
void TfrmParamZTA::netDocFiscSaidBeforeConnect(host::TNetConnection& sender) { connectToHostServer(sender); }
void TfrmParamZTA::netEnviaEmalBeforeConnect(host::TNetConnection& sender) { connectToHostServer(sender); }
