#pragma once
// What a request must show before any call runs, so that a web page open in a browser on a user's
// machine cannot make the browser call the server: a JSON body (a page can send other types without
// asking), no Origin of another site, and, on a server listening on loopback, a loopback Host (a
// page of another site whose name was made to point at 127.0.0.1 still sends its own name).

#include <optional>

#include "http/Server.h"
#include "rpc/Dispatcher.h"

namespace server::app {

// The refusal of a request, or nothing when it may go on. `loopback`: the server listens on a
// loopback address.
std::optional<rpc::Outcome> refusal(const http::Request& request, bool loopback);

}  // namespace server::app
