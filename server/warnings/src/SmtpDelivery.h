#pragma once
// Hands one message to the SMTP relay through libcurl.

#include <atomic>
#include <stdexcept>

#include "MailMessage.h"
#include "warnings/Courier.h"

namespace server::warnings {

// The relay refused or could not be reached; the text never holds the relay's password.
struct DeliveryError : std::runtime_error {
    DeliveryError(const std::string& text, bool unusable) : std::runtime_error(text), relayUnusable(unusable) {}
    // Unreachable, too slow or refusing the login: the next message would fail the same way.
    bool relayUnusable;
};

// Sends to every address of To and Cc; STARTTLS is used when the relay offers it. Gives up after the
// relay's connect timeout (up to its greeting and login) or message timeout, or within about a second
// once `cancel` is set. Throws DeliveryError.
void deliver(const SmtpRelay& relay, const MailMessage& message, const std::atomic<bool>* cancel = nullptr);

}  // namespace server::warnings
