#pragma once
// The library's exceptions. EAbort is the silent abort: it ends the running user action
// and Application::handleException shows nothing for it.
#include <stdexcept>
#include <string>

namespace vcl {

struct Exception : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EAbort : Exception {
    EAbort() : Exception("Operation aborted") {}
};

// An operation the object's state does not allow (e.g. focusing a disabled control).
struct EInvalidOperation : Exception {
    using Exception::Exception;
};

// A bad name or ownership request.
struct EComponentError : Exception {
    using Exception::Exception;
};

// Raises the silent abort.
[[noreturn]] void Abort();

}  // namespace vcl
