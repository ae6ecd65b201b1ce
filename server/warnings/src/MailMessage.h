#pragma once
// An e-mail as it goes to the relay: envelope and the RFC 5322 text with a UTF-8 plain-text body.
// The text is 7-bit, every line within SMTP's 998 bytes whatever the data holds: the body is
// quoted-printable, and bytes of the subject or body that are no UTF-8 become U+FFFD.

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
    // Unique to the message and the same on each attempt to send it, so that a copy sent again is
    // known as the same message; the Message-ID is "<id@" the sender's domain ">".
    std::string id;
};

// Headers and body with CRLF line ends; non-ASCII subjects as RFC 2047 encoded words; `date` in UTC.
std::string mimeText(const MailMessage& message, std::time_t date);

}  // namespace server::warnings
