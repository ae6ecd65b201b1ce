#pragma once
// Hands one message to the SMTP relay through libcurl.

#include <atomic>
#include <stdexcept>

#include "MailMessage.h"
#include "warnings/Courier.h"

namespace server::warnings {

// The relay refused or could not be reached. `what()` is the transfer library's text, for the log
// and the outbox; `reason` says what happened in Portuguese, for the user. Neither holds the
// relay's password.
struct DeliveryError : std::runtime_error {
    DeliveryError(const std::string& text, std::string userReason, bool unusable)
        : std::runtime_error(text), reason(std::move(userReason)), relayUnusable(unusable) {}
    std::string reason;
    // Unreachable, too slow, refusing the login, without the TLS the login needs or with a
    // certificate that is not trusted: the next message would fail the same way.
    bool relayUnusable;
};

// Sends to every address of To and Cc; STARTTLS is used when the relay offers it, and required when
// a login is to be sent, unless the relay allows a login without TLS. Gives up after the
// relay's connect timeout (up to its greeting and login) or message timeout, or within about a second
// once `cancel` is set. Throws DeliveryError.
void deliver(const SmtpRelay& relay, const MailMessage& message, const std::atomic<bool>* cancel = nullptr);

}  // namespace server::warnings
