#include "warnings/Courier.h"

#include <optional>

#include "Addresses.h"
#include "Answer.h"
#include "Outbox.h"
#include "SmtpDelivery.h"
#include "db/Dialect.h"

namespace server::warnings {

using Clock = std::chrono::steady_clock;

Courier::Courier(SmtpRelay relay, SessionOpener openSession, std::function<wire::DateTime()> clock,
                 CourierTiming timing, Log log)
    : relay_(std::move(relay)),
      openSession_(std::move(openSession)),
      clock_(std::move(clock)),
      timing_(timing),
      log_(std::move(log)),
      nextRetry_(timing.firstRetry),
      thread_([this] { loop(); }) {}

// The flag is set under the mutex so that the thread cannot check it, miss the notification and
// sleep on. It is atomic as well because a round reads it without the mutex.
Courier::~Courier() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Courier::request() {
    // Set here and not when the thread wakes, so a second caller in between sees a round under
    // way.
    delivering_ = true;
    requested_ = true;
    changed_.notify_all();
}

void Courier::deliverSoon() {
    const std::lock_guard lock(mutex_);
    if (!delivering_ && !relayDown_) request();
}

DeliveryReport Courier::deliverAndReport() {
    std::unique_lock lock(mutex_);
    if (delivering_) {
        requested_ = true;  // what this caller queued goes in the next round, right after
        return {DeliveryReport::State::Delivering, {}, {}, {}};
    }
    // Only a relay that is down holds callers back. After a failure of single warnings a new
    // caller starts a round at once, even with a retry pending.
    if (relayDown_ && retryAt_) {
        // Rounded up, so 1.2 seconds left is told as 2; an overdue retry gives 0.
        const auto left = std::chrono::ceil<std::chrono::seconds>(*retryAt_ - Clock::now());
        return {DeliveryReport::State::Retrying, {}, std::max(left, std::chrono::seconds(0)), lastError_};
    }
    request();
    // With 4 rounds done it waits for the 5th. delivering_ would not do as the sign, since it
    // stays true when another round was asked for meanwhile.
    const std::uint64_t wanted = roundsDone_ + 1;
    if (!changed_.wait_for(lock, timing_.answerWait, [&] { return roundsDone_ >= wanted; }))
        return {DeliveryReport::State::Delivering, {}, {}, {}};
    return {DeliveryReport::State::Done, lastLines_, {}, {}};
}

void Courier::loop() {
    std::unique_ptr<soci::session> session;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto woken = [&] { return stopping_ || requested_; };
        if (retryAt_) {
            if (!changed_.wait_until(lock, *retryAt_, woken)) request();  // the retry is due
        } else {
            changed_.wait(lock, woken);
        }
        if (stopping_) break;
        // Cleared before the mutex is released, so a request made during the round is not lost
        // with this one.
        requested_ = false;
        lock.unlock();
        Round result;
        try {
            if (!session) session = openSession_();
            result = round(*session);
        } catch (const std::exception& e) {
            session.reset();  // opened again for the next round
            if (log_) log_("expiry warnings: the outbox could not be delivered: " + std::string(e.what()));
            result.failed = true;
            result.lines = {
                "Falha no servidor de aplicação ao enviar os avisos de vencimento. O erro foi registrado "
                "no log do servidor."};
        }
        lock.lock();
        ++roundsDone_;
        lastLines_ = std::move(result.lines);
        relayDown_ = result.relayDown;
        lastError_ = result.lastError;
        if (result.failed) {
            // With the default timing the waits are 60, 120, 240, 480, 960, 1920 and then 3600
            // seconds; a round without failure starts again at 60.
            retryAt_ = Clock::now() + nextRetry_;
            nextRetry_ = std::min(nextRetry_ * 2, timing_.longestRetry);
        } else {
            retryAt_.reset();
            nextRetry_ = timing_.firstRetry;
        }
        // A request that came during the round runs next, unless the relay is down: then the
        // retry comes when it is due.
        if (relayDown_) requested_ = false;
        delivering_ = requested_;
        changed_.notify_all();
    }
}

Courier::Round Courier::round(soci::session& session) {
    Round result;
    if (!isEmailAddress(relay_.from)) return result;  // the routine's answer says so
    Answer answer;
    const bool claim = db::dialectOf(session).locksRows;
    int after = 0;
    while (!stopping_) {
        // Where rows are locked one by one (PostgreSQL) the warning stays claimed, and skipped by other servers, until it is marked.
        std::optional<soci::transaction> claimed;
        if (claim) claimed.emplace(session);
        const auto pending = nextPending(session, after, claim);
        if (!pending) break;
        after = pending->number;
        const Warning& w = pending->warning;
        bool stop = false;
        try {
            deliver(relay_, MailMessage{relay_.from, w.to, w.cc, w.subject, w.body, pending->messageId}, &stopping_);
            markDelivered(session, after, clock_());
        } catch (const DeliveryError& e) {
            markFailed(session, after, e.what());
            if (log_) log_("expiry warnings: warning " + std::to_string(after) + " was not sent: " + e.what());
            // The retry after this round comes in the current wait, as loop() sets it.
            const auto retry = std::chrono::ceil<std::chrono::seconds>(nextRetry_).count();
            answer.add(w.branch, "o aviso nº " + std::to_string(after) + " não foi enviado: " + e.reason +
                                     "; nova tentativa em " + std::to_string(retry) + " s.");
            result.failed = true;
            result.lastError = e.reason;
            // Unreachable, silent or refusing the login: the next warning would fail the same way.
            stop = result.relayDown = e.relayUnusable;
        }
        if (claimed) claimed->commit();
        if (stop) {
            if (const std::size_t left = pendingCount(session, after))
                answer.add("Servidor SMTP indisponível: " + waitingText(left));
            break;
        }
    }
    result.lines = answer.lines();
    return result;
}

}  // namespace server::warnings
