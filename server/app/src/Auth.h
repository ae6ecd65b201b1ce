#pragma once
// Who makes a call: "Authorization: Bearer <token>" with the single access token or a token of the
// users file; the shared token is compared in constant time.

#include <optional>
#include <string>
#include <string_view>

#include "app/Users.h"

namespace server::app {

// The caller's name for the audit and the log, or nothing when the call must be refused. With
// neither a shared token nor users every caller is anonymousUser.
std::optional<std::string> caller(std::string_view authorizationHeader, std::string_view sharedToken,
                                  const Users* users);

}  // namespace server::app
