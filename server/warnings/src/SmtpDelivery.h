#pragma once
// Hands one message to the SMTP relay through libcurl.

#include <chrono>
#include <stdexcept>

#include "MailMessage.h"
#include "warnings/ExpiryWarnings.h"

namespace server::warnings {

// The relay refused or could not be reached; the text never holds the relay's password.
struct DeliveryError : std::runtime_error {
    DeliveryError(const std::string& text, bool unusable) : std::runtime_error(text), relayUnusable(unusable) {}
    // Unreachable, too slow or refusing the login: the next message would fail the same way.
    bool relayUnusable;
};

inline constexpr std::chrono::milliseconds defaultDeliveryTimeout{30'000};

// Sends to every address of To and Cc; STARTTLS is used when the relay offers it. Throws DeliveryError.
void deliver(const SmtpRelay& relay, const MailMessage& message,
             std::chrono::milliseconds timeout = defaultDeliveryTimeout);

}  // namespace server::warnings
