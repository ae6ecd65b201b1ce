#pragma once
// The rule the expiry-warning routine applies to a branch's recipient and copy texts, for the
// control record's save to refuse what the routine could not use.

#include <string>
#include <string_view>
#include <vector>

namespace server::warnings {

// The entries of an address text (addresses separated by ";" or ",") that are no e-mail address,
// as typed without surrounding blanks; empty when the routine can use every entry.
std::vector<std::string> malformedAddresses(std::string_view text);

}  // namespace server::warnings
