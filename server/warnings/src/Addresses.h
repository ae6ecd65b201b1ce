#pragma once
// E-mail address lists as users type them in the control record: addresses separated by ";" or ",".

#include <string>
#include <string_view>
#include <vector>

namespace server::warnings {

// A plain address local@domain: a local part of the usual unquoted characters without leading,
// trailing or doubled dots, and a domain of at least two labels of letters, digits and inner hyphens.
bool isEmailAddress(std::string_view address);

struct AddressList {
    std::vector<std::string> addresses;  // well-formed, in the order typed
    std::vector<std::string> malformed;  // as typed, without surrounding blanks
};

// Splits on ";" and ","; blanks around an address and empty entries are ignored.
AddressList splitAddresses(std::string_view text);

// The addresses joined with ", ", as they are kept in the outbox and written in a header.
std::string joinAddresses(const std::vector<std::string>& addresses);

}  // namespace server::warnings
