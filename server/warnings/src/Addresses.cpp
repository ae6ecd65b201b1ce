/*
 * Splits the address texts users type into entries and sorts them into usable and malformed ones
 * by a purely syntactic rule. splitAddresses cuts at ";" and ",", trims each entry and asks
 * isEmailAddress, which checks the part before the last @ and the domain after it separately.
 * malformedAddresses is the same split with just the rejects kept, so both judge an address alike.
 */
#include "Addresses.h"

#include <algorithm>
#include <cctype>

#include "warnings/AddressRule.h"

namespace server::warnings {

namespace {

// The cast keeps bytes above 127, as in accented letters, from reaching isalnum as negative
// values, which is undefined.
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool isLocalChar(char c) {
    return isAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~.-").find(c) != std::string_view::npos;
}

bool isLocalPart(std::string_view local) {
    return !local.empty() && local.size() <= 64 && local.front() != '.' && local.back() != '.' &&
           local.find("..") == std::string_view::npos && std::all_of(local.begin(), local.end(), isLocalChar);
}

bool isDomainLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), [](char c) { return isAlnum(c) || c == '-'; });
}

bool isDomain(std::string_view domain) {
    if (domain.find('.') == std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = domain.find('.', start);
        // For the last label dot is npos and the length becomes huge, which substr cuts at the end
        // of the text.
        if (!isDomainLabel(domain.substr(start, dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool isEmailAddress(std::string_view address) {
    const std::size_t at = address.rfind('@');
    return address.size() <= 254 && at != std::string_view::npos && isLocalPart(address.substr(0, at)) &&
           isDomain(address.substr(at + 1));
}

AddressList splitAddresses(std::string_view text) {
    AddressList list;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator the entry runs to the end; start then becomes size + 1,
        // which ends the loop.
        const std::size_t end = std::min(text.find_first_of(";,", start), text.size());
        const std::string_view entry = trimmed(text.substr(start, end - start));
        if (!entry.empty()) (isEmailAddress(entry) ? list.addresses : list.malformed).emplace_back(entry);
        start = end + 1;
    }
    return list;
}

std::vector<std::string> malformedAddresses(std::string_view text) { return splitAddresses(text).malformed; }

std::string joinAddresses(const std::vector<std::string>& addresses) {
    std::string joined;
    for (const auto& address : addresses) joined += (joined.empty() ? "" : ", ") + address;
    return joined;
}

}  // namespace server::warnings
