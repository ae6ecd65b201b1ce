#pragma once
// At most a fixed number of calls at once; the others wait, in order of arrival, for one to end.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace server::http {

class CallGate {
public:
    explicit CallGate(std::size_t slots) : free_(slots) {}
    CallGate(const CallGate&) = delete;
    CallGate& operator=(const CallGate&) = delete;

    // True when a slot was free and is now the caller's, who runs its call at once. Otherwise
    // `resume` is kept, to be given the slot of a call that ends.
    template <class Resume>
    bool enter(Resume&& resume) {
        std::lock_guard lock(mutex_);
        if (free_ > 0) {
            --free_;
            return true;
        }
        waiting_.emplace_back(std::forward<Resume>(resume));
        return false;
    }

    // Called when a call ends: hands its slot on to the call that has waited longest, answering
    // that call's `resume` for the caller to run, or frees the slot and answers nothing.
    std::function<void()> leave();

private:
    std::mutex mutex_;
    std::size_t free_;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace server::http
