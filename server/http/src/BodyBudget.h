#pragma once
// The memory that request bodies may hold at once across every connection: a request reserves its
// declared length (the parser reserves that much as soon as the header is read) before its body is
// read, and gives it back once its call is answered. When the last body of a burst is given back,
// the allocator returns its free memory to the system, so that a burst leaves no lasting footprint.

#include <cstddef>
#include <mutex>

namespace server::http {

class BodyBudget {
public:
    explicit BodyBudget(std::size_t bytes);
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    // Bytes reserved for one body; given back when it goes or is reset.
    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share() { reset(); }
        void reset();

    private:
        friend class BodyBudget;
        Share(BodyBudget* budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {}
        BodyBudget* budget_ = nullptr;
        std::size_t bytes_ = 0;
    };

    // `bytes` of the budget, or an empty share and false when they are not free.
    bool reserve(std::size_t bytes, Share& share);

private:
    void giveBack(std::size_t bytes);

    std::mutex mutex_;
    std::size_t free_;
    const std::size_t total_;
    std::size_t usedSinceTrim_ = 0;
};

}  // namespace server::http
