#pragma once
// The access token of the calls: "Authorization: Bearer <token>", compared in constant time.

#include <string_view>

namespace server::app {

bool authorized(std::string_view authorizationHeader, std::string_view token);

}  // namespace server::app
