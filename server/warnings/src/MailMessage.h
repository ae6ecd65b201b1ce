#pragma once
// An e-mail as it goes to the relay: envelope and the RFC 5322 text with a UTF-8 plain-text body.

#include <ctime>
#include <string>
#include <vector>

namespace server::warnings {

struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::string subject;  // UTF-8
    std::string body;     // UTF-8, lines ended by "\n"
};

// Headers and body with CRLF line ends; non-ASCII subjects as RFC 2047 encoded words; `date` in UTC.
std::string mimeText(const MailMessage& message, std::time_t date);

}  // namespace server::warnings
