#include "BodyBudget.h"

#include <malloc.h>
#include <mutex>
#include <utility>

namespace server::http {

namespace {

// Below this, what a burst leaves in the allocator is not worth a pass over its arenas.
constexpr std::size_t trimAfter = std::size_t{16} * 1024 * 1024;

}  // namespace

BodyBudget::BodyBudget(std::size_t bytes) : free_(bytes), total_(bytes) {
    // glibc raises its threshold for mapping a block of its own to the size of the largest block
    // freed, so that after the first large body every later one stays in an arena, whose top
    // malloc_trim does not give back. A fixed threshold keeps bodies in blocks of their own, which
    // go back to the system as soon as they are freed.
    static std::once_flag fixed;
    std::call_once(fixed, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
}

BodyBudget::Share::Share(Share&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

BodyBudget::Share& BodyBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        reset();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void BodyBudget::Share::reset() {
    if (budget_) budget_->giveBack(bytes_);
    budget_ = nullptr;
    bytes_ = 0;
}

bool BodyBudget::reserve(std::size_t bytes, Share& share) {
    share.reset();
    if (bytes == 0) return true;
    std::lock_guard lock(mutex_);
    if (bytes > free_) return false;
    free_ -= bytes;
    usedSinceTrim_ += bytes;
    share = Share(this, bytes);
    return true;
}

void BodyBudget::giveBack(std::size_t bytes) {
    bool trim = false;
    {
        std::lock_guard lock(mutex_);
        free_ += bytes;
        if (free_ == total_ && usedSinceTrim_ >= trimAfter) {
            usedSinceTrim_ = 0;
            trim = true;
        }
    }
    // The bodies were freed already; glibc keeps large freed blocks in its arenas until asked.
    if (trim) malloc_trim(0);
}

}  // namespace server::http
