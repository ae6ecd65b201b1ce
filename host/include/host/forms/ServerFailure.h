#pragma once
// EServerFailure: a failure reply of the application server that has already been shown to the
// user. It is a silent abort, so the running operation ends and Application::handleException
// does not show the message a second time; what() still gives the server's message.
#include <string>

#include "vcl/Exceptions.h"

namespace host {

class EServerFailure : public vcl::EAbort {
public:
    explicit EServerFailure(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace host
