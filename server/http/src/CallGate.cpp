/*
 * Ends a call's turn at the gate; a handed-on slot bypasses free_, so newcomers cannot overtake
 * waiters.
 */
#include "CallGate.h"

namespace server::http {

std::function<void()> CallGate::leave() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        ++free_;
        return {};
    }
    std::function<void()> next = std::move(waiting_.front());
    waiting_.pop_front();
    return next;
}

}  // namespace server::http
