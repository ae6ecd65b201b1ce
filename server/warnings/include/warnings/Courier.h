#pragma once
// The courier of the outbox: one thread of the server, on its own database session, that hands the
// queued warnings to the SMTP relay, so that no caller's worker waits on a slow or silent relay.
//
// A delivery round sends every warning waiting; after a failed one the courier waits before the
// next round, twice as long each time up to a limit. A warning is sent once: on PostgreSQL each is
// claimed (a row lock skipped by the other servers' couriers) for the time of its sending, so any
// number of servers may deliver one outbox.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <soci/soci.h>
#include <string>
#include <thread>
#include <vector>

#include "wire/Value.h"

namespace server::warnings {

// The relay warnings go through, e.g. url "smtp://127.0.0.1:2525". An empty user sends no login.
struct SmtpRelay {
    std::string url;
    std::string from;
    std::string user;
    std::string password;
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);  // up to the relay's greeting
    std::chrono::milliseconds messageTimeout = std::chrono::seconds(30);  // a whole message, connection included
    std::string caFile = {};  // the authority the relay's certificate is checked against (PEM); the system's when empty
    bool loginWithoutTls = false;  // send the login also where the connection has no TLS (the password in clear)
};

struct CourierTiming {
    std::chrono::milliseconds answerWait = std::chrono::seconds(5);  // a caller waits this long for a round
    std::chrono::milliseconds firstRetry = std::chrono::seconds(60);
    std::chrono::milliseconds longestRetry = std::chrono::hours(1);
};

// What a caller of the routine can be told about the delivery it asked for.
struct DeliveryReport {
    enum class State {
        Done,        // the round ran: `lines` are its problems
        Delivering,  // a round is running (another caller's, or this one's past the answer wait)
        Retrying,    // the last round failed: the next comes in `retryIn`, after `lastError`
    };
    State state = State::Done;
    std::vector<std::string> lines;
    std::chrono::seconds retryIn{0};
    std::string lastError;
};

class Courier {
public:
    using SessionOpener = std::function<std::unique_ptr<soci::session>()>;
    using Log = std::function<void(const std::string&)>;

    Courier(SmtpRelay relay, SessionOpener openSession, std::function<wire::DateTime()> clock, CourierTiming timing,
            Log log);
    // Ends a round in progress within about a second (a message being sent is abandoned).
    ~Courier();
    Courier(const Courier&) = delete;
    Courier& operator=(const Courier&) = delete;

    const SmtpRelay& relay() const { return relay_; }

    // Starts a round unless one runs or a retry is waited for.
    void deliverSoon();
    // Starts a round when none runs and no retry is waited for, and waits for it at most the answer
    // wait; otherwise answers at once what is going on.
    DeliveryReport deliverAndReport();

private:
    struct Round {
        std::vector<std::string> lines;
        bool failed = false;     // a warning is still waiting: another round comes later
        bool relayDown = false;  // the relay could not be used at all
        std::string lastError;
    };

    void loop();
    Round round(soci::session& session);
    void request();  // under mutex_

    const SmtpRelay relay_;
    const SessionOpener openSession_;
    const std::function<wire::DateTime()> clock_;
    const CourierTiming timing_;
    const Log log_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool delivering_ = false;  // a round was asked for or runs
    bool requested_ = false;
    std::atomic<bool> stopping_ = false;
    std::uint64_t roundsDone_ = 0;
    std::vector<std::string> lastLines_;
    bool relayDown_ = false;
    std::string lastError_;
    std::optional<std::chrono::steady_clock::time_point> retryAt_;
    std::chrono::milliseconds nextRetry_;
    std::thread thread_;
};

}  // namespace server::warnings
