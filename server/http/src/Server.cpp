#include "http/Server.h"
#include "http/Tls.h"

// Boost 1.74 asio uses std::exchange without including <utility> itself.
#include <utility>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <list>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "BodyBudget.h"
#include "CallGate.h"

namespace server::http {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = net::ip::tcp;

namespace {

std::string errorBody(const std::string& message) { return nlohmann::json{{"error", message}}.dump(); }

std::string describe(const tcp::endpoint& peer) {
    const auto address = peer.address();
    return (address.is_v6() ? "[" + address.to_string() + "]" : address.to_string()) + ":" +
           std::to_string(peer.port());
}

// The Date header of an answer sent now ("Tue, 05 Jan 2027 14:03:09 GMT"), made once a second per
// thread.
const std::string& httpDate() {
    thread_local std::time_t second = -1;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        // Names in English whatever the locale, as HTTP has them.
        static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::tm utc{};
        gmtime_r(&now, &utc);
        char formatted[40];
        const int size =
            std::snprintf(formatted, sizeof formatted, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday],
                          utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
        text.assign(formatted, static_cast<std::size_t>(size));
        second = now;
    }
    return text;
}

}  // namespace

class Connection;

std::size_t defaultMaxConnections(bool tls) {
    rlimit limit{};
    std::size_t connections = 10'000;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const auto descriptors = static_cast<std::size_t>(limit.rlim_cur);
        const std::size_t kept = std::max<std::size_t>(64, descriptors / 4);
        connections = descriptors > kept + 16 ? descriptors - kept : 16;
    }
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (tls && pages > 0 && pageSize > 0)
        connections = std::min(
            connections, std::max<std::size_t>(16, static_cast<std::size_t>(pages) *
                                                       static_cast<std::size_t>(pageSize) / 4 / tlsConnectionBytes));
    return connections;
}

bool isLoopback(const std::string& address) {
    beast::error_code error;
    const auto ip = net::ip::make_address(address, error);
    if (error) throw std::invalid_argument("not an IP address: " + address);
    return ip.is_loopback();
}

namespace {

Options withDefaults(Options o) {
    if (o.maxConnections == 0) o.maxConnections = defaultMaxConnections(!o.tlsCertificate.empty());
    if (o.ioThreads == 0) o.ioThreads = 1;
    if (o.bodyBudget == 0) o.bodyBudget = 16 * o.bodyLimit;
    return o;
}

// How long a closing TLS connection waits to send its close notify and read the peer's.
constexpr auto tlsShutdownTimeout = std::chrono::milliseconds(500);

}  // namespace

struct Server::State {
    State(Options o, Handler h) : options(withDefaults(std::move(o))), handler(std::move(h)) {}

    Options options;
    Handler handler;
    std::atomic<bool> stopping{false};
    unsigned short port = 0;

    // Declared before the I/O context, so that it outlives the handlers the context destroys.
    mutable std::mutex mutex;
    std::condition_variable drained;
    std::unordered_map<Connection*, std::weak_ptr<Connection>> connections;
    // The connections waiting for a request, longest first, guarded by `mutex`: `fresh` ones have
    // sent nothing yet or are closing after their last answer, and are taken first to make room;
    // `kept` ones are kept alive between requests.
    std::list<Connection*> fresh, kept;
    // The connections accepted at the limit while none was idle, first first: each waits for room
    // until its request's header is whole, and the next connection to turn idle makes it.
    std::list<Connection*> waiting;
    BodyBudget bodies{options.bodyBudget};

    // Every thread serves every connection: the thread that reads a request runs its call when one
    // of the `workers` slots is free, so the answer leaves without a hand-off to another thread.
    // At most `workers` threads are in calls, so `ioThreads` always read, write and time out the
    // connections, whatever a call waits for.
    const std::size_t threadCount = options.workers + options.ioThreads;
    net::io_context io{static_cast<int>(threadCount)};
    net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(io);
    CallGate calls{options.workers};
    // The acceptor and its retry timer share one strand: stop() closes them from another thread.
    net::strand<net::io_context::executor_type> acceptStrand = net::make_strand(io);
    tcp::acceptor acceptor{acceptStrand};
    net::steady_timer acceptRetry{acceptStrand};
    std::optional<net::ssl::context> tls;  // with a certificate: every connection speaks TLS
    std::vector<std::thread> threads;

    void accept();
    // Counts a new connection in and lists it as idle when there is room for it: below the limit,
    // or after the connection idle longest was told to close; otherwise it waits for room.
    void admit(const std::shared_ptr<Connection>& c);
    // Whether the connection has room; one that has none stops waiting for it.
    bool admitted(Connection& c);

    // The connection waits for a request: it may be taken to make room until it wakes. False when
    // it is taken at once, because a new connection waits for room.
    bool rest(Connection& c, bool keptAlive);
    // The connection has bytes to read, or closes; false when it was taken to make room meanwhile.
    bool wake(Connection& c);
    // The connection closes: a connection waiting for room takes its place.
    void leave(Connection& c);

    Response run(const Request& request) {
        try {
            return handler(request);
        } catch (const std::exception& e) {
            return {500, errorBody(std::string("internal server error: ") + e.what())};
        }
    }

    void forget(Connection& c);

private:
    // Guarded by `mutex`, as are the helpers below.
    void listIdle(Connection& c, std::list<Connection*>& in);
    void unlistIdle(Connection& c);
    void stopWaiting(Connection& c);
    // The connection's room goes to the connection that has waited longest for one, if any.
    void handOver(Connection& from);
};

// What the server sees of a connection, whatever its stream.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(Server::State& state) : state_(state) {}
    virtual ~Connection() { state_.forget(*this); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A new connection waits for its first request.
    virtual void start() = 0;
    // On stop: a connection that waits for its next request is closed; one with a request in
    // flight finishes it first.
    virtual void closeIfIdle() = 0;
    // Closes a connection taken out of the idle lists to make room for a new one.
    virtual void closeSoon() = 0;

protected:
    Server::State& state_;

private:
    friend struct Server::State;
    // Its place in the server's idle and waiting lists, guarded by the server's mutex.
    std::list<Connection*>* idleIn_ = nullptr;
    std::list<Connection*>::iterator idleAt_;
    std::optional<std::list<Connection*>::iterator> waitingAt_;
    bool evicted_ = false;
    bool roomless_ = false;  // accepted at the limit, or its room went to another connection
    bool resting_ = false;   // waits for bytes, between rest() and wake()
};

void Server::State::listIdle(Connection& c, std::list<Connection*>& in) {
    c.idleAt_ = in.insert(in.end(), &c);
    c.idleIn_ = &in;
}

void Server::State::unlistIdle(Connection& c) {
    if (c.idleIn_) c.idleIn_->erase(c.idleAt_);
    c.idleIn_ = nullptr;
}

void Server::State::stopWaiting(Connection& c) {
    if (c.waitingAt_) waiting.erase(*c.waitingAt_);
    c.waitingAt_.reset();
}

void Server::State::handOver(Connection& from) {
    if (from.roomless_ || waiting.empty()) return;
    from.roomless_ = true;
    Connection& to = *waiting.front();
    stopWaiting(to);
    to.roomless_ = false;
    if (to.resting_) listIdle(to, fresh);
}

bool Server::State::rest(Connection& c, bool keptAlive) {
    std::lock_guard lock(mutex);
    if (c.evicted_) return false;
    c.resting_ = true;
    if (c.idleIn_ || c.waitingAt_) return true;
    if (!c.roomless_ && !waiting.empty()) {
        c.evicted_ = true;
        handOver(c);
        return false;
    }
    listIdle(c, keptAlive ? kept : fresh);
    return true;
}

bool Server::State::wake(Connection& c) {
    std::lock_guard lock(mutex);
    c.resting_ = false;
    unlistIdle(c);
    return !c.evicted_;
}

bool Server::State::admitted(Connection& c) {
    std::lock_guard lock(mutex);
    stopWaiting(c);
    return !c.roomless_;
}

void Server::State::leave(Connection& c) {
    std::lock_guard lock(mutex);
    c.resting_ = false;
    unlistIdle(c);
    stopWaiting(c);
    handOver(c);
}

void Server::State::forget(Connection& c) {
    std::lock_guard lock(mutex);
    unlistIdle(c);
    stopWaiting(c);
    handOver(c);
    connections.erase(&c);
    if (connections.empty()) drained.notify_all();
}

namespace {

template <class Stream>
constexpr bool encrypted = !std::is_same_v<Stream, beast::tcp_stream>;

using Clock = std::chrono::steady_clock;

// One connection on a plain TCP stream or a TLS stream over one.
template <class Stream>
class StreamConnection final : public Connection {
public:
    StreamConnection(Stream stream, std::string peer, Server::State& state)
        : Connection(state), stream_(std::move(stream)), peer_(std::move(peer)) {}

    void start() override {
        headerDeadline_ = Clock::now() + state_.options.headerTimeout;
        net::dispatch(tcp().get_executor(), [self = self()] { self->awaitFirstBytes(); });
    }

    void closeIfIdle() override {
        net::post(tcp().get_executor(), [self = self()] {
            if (self->phase_ == Phase::Waiting || self->phase_ == Phase::Draining) self->tcp().cancel();
        });
    }

    void closeSoon() override {
        net::post(tcp().get_executor(), [self = self()] { self->tcp().cancel(); });
    }

private:
    enum class Phase { Waiting, Reading, Handling, Writing, Draining, Closed };

    std::shared_ptr<StreamConnection> self() { return std::static_pointer_cast<StreamConnection>(shared_from_this()); }
    beast::tcp_stream& tcp() { return beast::get_lowest_layer(stream_); }

    // A new connection: its first bytes (a request, or a TLS handshake) by the header deadline.
    void awaitFirstBytes() {
        if (state_.stopping) return close();
        phase_ = Phase::Waiting;
        if (!state_.rest(*this, false)) return close();
        tcp().expires_at(headerDeadline_);
        tcp().async_read_some(buffer_.prepare(2048), [self = self()](beast::error_code ec, std::size_t n) {
            self->buffer_.commit(n);
            if (!self->state_.wake(*self) || ec) return self->close();
            self->readStarted_ = Clock::now();
            if constexpr (encrypted<Stream>)
                self->handshake([self] { self->readRequest(); });
            else
                self->readRequest();
        });
    }

    // The TLS handshake, from the bytes already read, by the header deadline; then `next`.
    template <class Next>
    void handshake(Next next) {
        phase_ = Phase::Reading;
        tcp().expires_at(headerDeadline_);
        stream_.async_handshake(net::ssl::stream_base::server, buffer_.data(),
                                [self = self(), next](beast::error_code ec, std::size_t) {
                                    self->buffer_.clear();  // nothing follows a client's first flight
                                    if (ec) return self->close();
                                    self->handshaken_ = true;
                                    next();
                                });
    }

    // A kept-alive connection waits for its next request, at most the idle timeout.
    void awaitRequest() {
        if (state_.stopping) return close();
        if (buffer_.size() > 0) return beginRequest();
        phase_ = Phase::Waiting;
        buffer_.shrink_to_fit();  // what a large request grew stays not with an idle connection
        if (!state_.rest(*this, true)) return close();
        tcp().expires_after(state_.options.idleTimeout);
        stream_.async_read_some(buffer_.prepare(2048), [self = self()](beast::error_code ec, std::size_t n) {
            self->buffer_.commit(n);
            if (!self->state_.wake(*self) || ec) return self->close();
            self->beginRequest();
        });
    }

    void beginRequest() {
        readStarted_ = Clock::now();
        headerDeadline_ = readStarted_ + state_.options.headerTimeout;
        readRequest();
    }

    // The header by the header deadline, then the whole request within the read timeout of its
    // first byte.
    void readRequest() {
        phase_ = Phase::Reading;
        parser_.emplace();
        parser_->body_limit(state_.options.bodyLimit);
        parser_->header_limit(16 * 1024);
        // A call that came whole with its first bytes (most do) is read at once, from the buffer.
        beast::error_code ec;
        parseBuffered(ec);
        if (ec) return onRead(ec);
        if (parser_->is_header_done()) return headerRead();
        tcp().expires_at(std::min(headerDeadline_, readStarted_ + state_.options.readTimeout));
        bhttp::async_read_header(stream_, buffer_, *parser_, [self = self()](beast::error_code error, std::size_t) {
            if (error) return self->onRead(error);
            self->headerRead();
        });
    }

    // Before a byte of the body is kept: fields HTTP allows once, the handler's say, and room in
    // the body budget for what the header declares (the parser reserves that much at once).
    void headerRead() {
        if (!state_.admitted(*this))
            return refuse(503, "the server is at its limit of connections, all busy; try again shortly");
        auto& message = parser_->get();
        for (const auto field :
             {bhttp::field::host, bhttp::field::content_length, bhttp::field::authorization, bhttp::field::origin})
            if (message.count(field) > 1)
                return refuse(400, "the request has more than one " + std::string(bhttp::to_string(field)) + " header");
        if (state_.options.admit)
            if (auto refusal = state_.options.admit(requestOf(message))) return refuse(std::move(*refusal));
        const std::size_t declared =
            parser_->is_done() ? 0
                               : static_cast<std::size_t>(parser_->content_length().value_or(state_.options.bodyLimit));
        if (!state_.bodies.reserve(declared, bodyShare_))
            return refuse(503, "the server is reading too many request bodies at once; try again shortly");
        readBody();
    }

    void readBody() {
        beast::error_code ec;
        parseBuffered(ec);
        if (ec || parser_->is_done()) return onRead(ec);
        tcp().expires_at(readStarted_ + state_.options.readTimeout);
        bhttp::async_read(stream_, buffer_, *parser_,
                          [self = self()](beast::error_code error, std::size_t) { self->onRead(error); });
    }

    // Parses what the buffer holds of the request: up to the end of its header until that is read,
    // then up to its end, leaving the rest of it to be read.
    void parseBuffered(beast::error_code& ec) {
        const bool header = !parser_->is_header_done();
        while (buffer_.size() > 0 && !parser_->is_done() && !(header && parser_->is_header_done())) {
            const std::size_t used = parser_->put(buffer_.data(), ec);
            buffer_.consume(used);
            if (ec == bhttp::error::need_more) ec = {};
            if (ec || used == 0) return;
        }
    }

    Request requestOf(const bhttp::request<bhttp::string_body>& message) const {
        return {std::string(message.method_string()),
                std::string(message.target()),
                std::string(message[bhttp::field::authorization]),
                std::string(message[bhttp::field::host]),
                std::string(message[bhttp::field::origin]),
                std::string(message[bhttp::field::content_type]),
                peer_,
                {}};
    }

    void onRead(beast::error_code ec) {
        if (ec) {
            if (ec == bhttp::error::body_limit)
                return refuse(413,
                              "the request body is larger than " + std::to_string(state_.options.bodyLimit) + " bytes");
            // The client went away, was too slow, or was closed to make room: nobody to answer.
            if (ec == bhttp::error::end_of_stream || ec == beast::error::timeout ||
                ec.category() == net::error::get_system_category() ||
                ec.category() == net::error::get_misc_category() || ec.category() == net::error::get_ssl_category() ||
                ec == net::ssl::error::stream_truncated)
                return close();
            return refuse(400, "malformed HTTP request: " + ec.message());
        }
        phase_ = Phase::Handling;
        tcp().expires_never();
        auto& message = parser_->get();
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        request_ = requestOf(message);
        request_.body = std::move(message.body());
        parser_.reset();
        if (state_.calls.enter([self = self()] { net::post(self->tcp().get_executor(), [self] { self->answer(); }); }))
            answer();
    }

    // Runs the call on a slot of the gate, hands the slot on, then writes the answer.
    void answer() {
        Response response;
        {
            // Moved out, so that its body's memory goes with it (assigning an empty request would
            // keep the body's buffer).
            const Request call = std::exchange(request_, {});
            response = state_.run(call);
        }
        bodyShare_.reset();  // after the body it stood for is gone
        if (auto next = state_.calls.leave()) next();
        write(std::move(response));
    }

    // Answers a request that could not be read whole, then closes the connection.
    void refuse(int status, const std::string& message) {
        if (state_.options.refused) state_.options.refused(status);
        refuse({status, errorBody(message)});
    }

    void refuse(Response response) {
        parser_.reset();
        bodyShare_.reset();
        keepAlive_ = false;
        write(std::move(response));
    }

    void write(Response r) {
        phase_ = Phase::Writing;
        response_ = {};
        response_.version(version_);
        response_.result(static_cast<bhttp::status>(r.status));
        response_.set(bhttp::field::server, "zta-server");
        response_.set(bhttp::field::date, httpDate());
        // Browsers that reached the server over TLS never try it in plain HTTP for a year.
        if constexpr (encrypted<Stream>) response_.set(bhttp::field::strict_transport_security, "max-age=31536000");
        response_.set(bhttp::field::content_type, r.contentType);
        response_.body() = std::move(r.body);
        response_.keep_alive(keepAlive_ && !state_.stopping);
        response_.prepare_payload();
        serializer_.emplace(response_);
        if constexpr (!encrypted<Stream>) {
            // Most answers fit in the socket's buffer: written at once, with no timer to set and
            // no completion to wait for.
            beast::error_code error;
            while (!error && !serializer_->is_done()) bhttp::write_some(tcp().socket(), *serializer_, error);
            if (!error) return written();
            if (error != net::error::would_block && error != net::error::try_again) return close();
        }
        tcp().expires_after(state_.options.writeTimeout);
        bhttp::async_write(stream_, *serializer_, [self = self()](beast::error_code error, std::size_t) {
            if (error) return self->close();
            self->written();
        });
    }

    void written() {
        serializer_.reset();
        const bool keepAlive = response_.keep_alive();
        response_ = {};  // an idle connection keeps no answer
        if (keepAlive) return awaitRequest();
        // TLS says the end itself, with its close notify.
        if constexpr (encrypted<Stream>)
            close();
        else
            drain();
    }

    // After the last answer: stop sending and read what the client still sends (the rest of a
    // refused body) until it closes, so that it receives the answer instead of a reset.
    void drain() {
        phase_ = Phase::Draining;
        if (!state_.rest(*this, false)) return close();
        beast::error_code ignored;
        tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
        tcp().expires_after(state_.options.readTimeout);
        buffer_.clear();
        buffer_.shrink_to_fit();
        discardUntilClosed();
    }

    void discardUntilClosed() {
        buffer_.clear();
        tcp().async_read_some(buffer_.prepare(std::size_t{16} * 1024),
                              [self = self()](beast::error_code ec, std::size_t) {
                                  if (ec) return self->close();
                                  self->discardUntilClosed();
                              });
    }

    // Over TLS, sends the close notify and waits a little for the peer's before the socket closes.
    void close() {
        if (phase_ == Phase::Closed) return;
        phase_ = Phase::Closed;
        state_.leave(*this);
        parser_.reset();
        bodyShare_.reset();
        if constexpr (encrypted<Stream>) {
            if (handshaken_ && tcp().socket().is_open()) {
                tcp().expires_after(tlsShutdownTimeout);
                stream_.async_shutdown([self = self()](beast::error_code) { self->closeSocket(); });
                return;
            }
        }
        closeSocket();
    }

    void closeSocket() {
        beast::error_code ignored;
        tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
        tcp().close();
    }

    Stream stream_;
    const std::string peer_;
    Request request_;  // the call in flight
    beast::flat_buffer buffer_;
    std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
    BodyBudget::Share bodyShare_;  // the body budget the request being read or answered holds
    bhttp::response<bhttp::string_body> response_;
    std::optional<bhttp::response_serializer<bhttp::string_body>> serializer_;
    Clock::time_point headerDeadline_;  // by when the request's header must be whole
    Clock::time_point readStarted_;     // the request's first byte
    Phase phase_ = Phase::Waiting;
    bool handshaken_ = false;
    bool keepAlive_ = true;
    unsigned version_ = 11;
};

}  // namespace

void Server::State::admit(const std::shared_ptr<Connection>& c) {
    // Released after the lock: the last owner of a connection runs its destructor, which locks.
    std::shared_ptr<Connection> held;
    std::lock_guard lock(mutex);
    const bool below = connections.size() < options.maxConnections;
    connections.emplace(c.get(), c);
    // Listed at once, so that connections are taken in the order they came.
    if (below) return listIdle(*c, fresh);
    std::list<Connection*>& from = fresh.empty() ? kept : fresh;
    if (from.empty()) {
        c->roomless_ = true;
        c->waitingAt_ = waiting.insert(waiting.end(), c.get());
        return;
    }
    Connection* victim = from.front();
    unlistIdle(*victim);
    victim->evicted_ = true;
    victim->roomless_ = true;  // its room is the new connection's
    listIdle(*c, fresh);
    held = connections.at(victim).lock();
    if (held) held->closeSoon();  // otherwise it is on its way out already
}

void Server::State::accept() {
    acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || stopping) return;
        if (ec) {
            // Out of descriptors or similar: try again shortly instead of spinning.
            acceptRetry.expires_after(std::chrono::milliseconds(50));
            acceptRetry.async_wait([this](beast::error_code waitError) {
                if (!waitError && !stopping) accept();
            });
            return;
        }
        beast::error_code error;
        socket.set_option(tcp::no_delay(true), error);
        socket.non_blocking(true, error);  // answers are written at once when they fit
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (!error) {
            std::shared_ptr<Connection> c;
            if (tls)
                c = std::make_shared<StreamConnection<beast::ssl_stream<beast::tcp_stream>>>(
                    beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls), describe(peer), *this);
            else
                c = std::make_shared<StreamConnection<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)),
                                                                          describe(peer), *this);
            admit(c);
            c->start();
        }
        accept();
    });
}

Server::Server(Options options, Handler handler)
    : state_(std::make_shared<State>(std::move(options), std::move(handler))) {
    State& s = *state_;
    if (!s.options.tlsCertificate.empty()) s.tls.emplace(tlsServerContext(s.options.tlsCertificate, s.options.tlsKey));
    const tcp::endpoint endpoint(net::ip::make_address(s.options.address), s.options.port);
    s.acceptor.open(endpoint.protocol());
    s.acceptor.set_option(net::socket_base::reuse_address(true));
    s.acceptor.bind(endpoint);
    s.acceptor.listen(net::socket_base::max_listen_connections);
    s.port = s.acceptor.local_endpoint().port();
    net::post(s.acceptStrand, [&s] { s.accept(); });
    for (std::size_t i = 0; i < s.threadCount; ++i) s.threads.emplace_back([&s] { s.io.run(); });
}

// stop() throws only when a lock, a thread's join or an allocation fails; a destructor can then do
// nothing better than end the program, which is what an escaping exception does.
Server::~Server() { stop(); }  // NOLINT(bugprone-exception-escape)

unsigned short Server::port() const { return state_->port; }

std::size_t Server::maxConnections() const { return state_->options.maxConnections; }

std::size_t Server::openConnections() const {
    std::lock_guard lock(state_->mutex);
    return state_->connections.size();
}

std::size_t Server::idleConnections() const {
    std::lock_guard lock(state_->mutex);
    return state_->kept.size();
}

void Server::stop() {
    State& s = *state_;
    if (s.stopping.exchange(true)) return;
    net::post(s.acceptStrand, [&s] {
        beast::error_code ignored;
        s.acceptor.close(ignored);
        s.acceptRetry.cancel();
    });
    std::vector<std::shared_ptr<Connection>> open;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [raw, weak] : s.connections)
            if (auto c = weak.lock()) open.push_back(std::move(c));
    }
    for (auto& c : open) c->closeIfIdle();
    open.clear();
    {
        std::unique_lock lock(s.mutex);
        const auto bound = s.options.readTimeout + s.options.writeTimeout + std::chrono::minutes(1);
        s.drained.wait_for(lock, bound, [&s] { return s.connections.empty(); });
    }
    s.work.reset();
    s.io.stop();
    for (auto& t : s.threads) t.join();
}

}  // namespace server::http
