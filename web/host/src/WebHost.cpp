/*
 * Serves the browser client over HTTP and ties each open screen to a worker over a WebSocket. Impl
 * accepts connections; a Connection reads a request, answers it and reads the next, until an
 * upgrade at /ws hands its stream to a Relay, which passes lines between page and worker.
 * Everything is asynchronous, and pending handlers hold shared pointers, so an object lives as
 * long as it has work outstanding. The worker counts in Impl are shared by the connections and
 * have no lock, so handlers must run one at a time.
 */
#include "WebHost.h"

#include <fstream>
#include <iostream>
#include <map>
#include <regex>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <nlohmann/json.hpp>

#include "LineChannel.h"

namespace zweb {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Whatever is not listed falls back to 'none', so scripts and styles have to be files of this
// host, not inline. connect-src lets the page open its socket, and form-action lets the login form
// post.
constexpr const char* contentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; frame-ancestors 'none'; base-uri 'none'";
constexpr const char* cookieName = "zta_session";

// The name must follow the start of the header or a semicolon, so a longer cookie name with the
// same ending does not match. "a=1; zta_session=0f3c" gives "0f3c"; without a match the result is
// empty.
std::string cookieOf(const http::request<http::string_body>& request) {
    const std::string header(request[http::field::cookie]);
    const std::regex pattern(std::string("(?:^|;\\s*)") + cookieName + "=([0-9a-f]+)");
    std::smatch match;
    return std::regex_search(header, match, pattern) ? match[1].str() : std::string();
}

// The value of one field of a form sent as application/x-www-form-urlencoded.
std::string formField(const std::string& body, const std::string& name) {
    // For the last pair find() gives npos, which min() turns into the body's size; at then becomes
    // size + 1 and ends the loop. In "name=ana&token=ab" the first pair ends at 8 and the second
    // starts at 9. The first field of the name wins.
    std::size_t at = 0;
    while (at <= body.size()) {
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string pair = body.substr(at, end - at);
        if (pair.rfind(name + "=", 0) == 0) {
            std::string value;
            for (std::size_t i = name.size() + 1; i < pair.size(); ++i) {
                if (pair[i] == '+')
                    value += ' ';
                else if (pair[i] == '%' && i + 2 < pair.size()) {
                    // "%41" becomes 'A': two digits are read here and skipped, and the loop steps
                    // over the percent sign. An escape cut off by the end of the pair, as in
                    // "ab%4", is copied as it stands.
                    value += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else
                    value += pair[i];
            }
            return value;
        }
        at = end + 1;
    }
    // A missing field and an empty one look the same to the caller.
    return {};
}

// Anything but .js and .css counts as HTML, which fits because handle() lets through just those
// and .html.
std::string contentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    return "text/html; charset=utf-8";
}

// One WebSocket between a session's page and its worker: text messages one way are lines the
// other way. A message larger than a line may be ends the session.
class Relay : public std::enable_shared_from_this<Relay> {
public:
    // `ended` runs once the relay is gone, with its worker.
    Relay(websocket::stream<beast::tcp_stream> socket, asio::local::stream_protocol::socket worker,
          std::function<void()> ended)
        : socket_(std::move(socket)), worker_(std::move(worker)), ended_(std::move(ended)) {}
    // Runs when the last handler holding the relay is done, so the worker counts drop after the
    // reads and writes of both directions have ended. A refusal has no worker and passes a null
    // function.
    ~Relay() {
        if (ended_) ended_();
    }

    // Reading starts after the handshake. If that fails, no handler keeps the relay, so it is
    // destroyed, which closes the worker's socket and runs ended_.
    void start(const http::request<http::string_body>& request) {
        socket_.read_message_max(maxMessageBytes);
        socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        socket_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (error) return;
            self->readPage();
            self->readWorker();
        });
    }

    // Accepts the socket only to tell the page plainly why no screen opens, then closes it.
    static void refuse(websocket::stream<beast::tcp_stream> socket, const http::request<http::string_body>& request,
                       const std::string& why) {
        // A relay needs a worker socket, so it gets one that was never opened. The message is
        // queued before the handshake because writePage() sends the front of the queue. No read is
        // started, so the relay goes away once that write is done.
        asio::local::stream_protocol::socket none(socket.get_executor());
        auto refusal = std::make_shared<Relay>(std::move(socket), std::move(none), nullptr);
        refusal->toPage_.push_back(
            nlohmann::json{{"s", 1}, {"ack", 0}, {"ops", {{{"op", "fault"}, {"text", why}}}}}.dump());
        refusal->socket_.async_accept(request, [refusal](beast::error_code error) {
            if (!error) refusal->writePage();
        });
    }

private:
    // The next message is read after the last one has been written to the worker, which keeps
    // lines in order and makes a slow worker slow the page down.
    void readPage() {
        socket_.async_read(fromPage_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->close();
            std::string line = beast::buffers_to_string(self->fromPage_.data());
            // Beast appends to the buffer, so without this the next message would begin with the
            // old one.
            self->fromPage_.consume(self->fromPage_.size());
            if (line.find('\n') != std::string::npos) return self->close();  // one message, one line
            line += '\n';
            // asio::buffer merely points at the text, so the handler shares ownership of it until
            // the write ends.
            auto text = std::make_shared<std::string>(std::move(line));
            asio::async_write(self->worker_, asio::buffer(*text), [self, text](beast::error_code e, std::size_t) {
                if (e) return self->close();
                self->readPage();
            });
        });
    }

    void readWorker() {
        asio::async_read_until(
            worker_, fromWorker_, '\n', [self = shared_from_this()](beast::error_code error, std::size_t size) {
                if (error) return self->close();
                // size counts up to and including the newline, and the buffer may hold more. With
                // "ab\ncd" it is 3: the line is "ab", three bytes are consumed and "cd" waits for
                // the next read.
                std::string line(asio::buffers_begin(self->fromWorker_.data()),
                                 asio::buffers_begin(self->fromWorker_.data()) + static_cast<std::ptrdiff_t>(size - 1));
                self->fromWorker_.consume(size);
                self->toPage_.push_back(std::move(line));
                // A socket takes one write at a time. A longer queue means one is under way, and
                // its handler goes on with the rest.
                if (self->toPage_.size() == 1) self->writePage();
                self->readWorker();
            });
    }

    // The front line stays in the queue until it is sent because the write points into it; adding
    // to the back of a deque does not move it.
    void writePage() {
        socket_.text(true);
        socket_.async_write(asio::buffer(toPage_.front()),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) return self->close();
                                self->toPage_.pop_front();
                                if (!self->toPage_.empty()) self->writePage();
                            });
    }

    // The session ends with its socket: the worker sees its socket close and stops.
    void close() {
        // Closing this socket also cancels its pending read and write, whose handlers then let go
        // of the relay.
        beast::error_code ignored;
        worker_.close(ignored);
        if (socket_.is_open()) socket_.async_close(websocket::close_code::normal, [self = shared_from_this()](auto) {});
    }

    websocket::stream<beast::tcp_stream> socket_;
    asio::local::stream_protocol::socket worker_;
    beast::flat_buffer fromPage_;
    asio::streambuf fromWorker_;
    std::deque<std::string> toPage_;
    std::function<void()> ended_;
};

}  // namespace

// Held by shared pointer, since connections and relays may outlast the WebHost. Logins and Workers
// are references, so they must outlive all of these.
struct WebHost::Impl : std::enable_shared_from_this<WebHost::Impl> {
    Impl(asio::io_context& io, const WebHostConfig& c, Logins& l, Workers& w)
        : config(c), logins(l), workers(w), acceptor(io, {asio::ip::make_address(c.address), c.port}) {}

    void accept() {
        acceptor.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
            if (!error) std::make_shared<Connection>(self, std::move(socket))->read();
            // One failed accept does not stop the host; the loop ends when the acceptor is closed.
            if (self->acceptor.is_open()) self->accept();
        });
    }

    struct Connection : std::enable_shared_from_this<Connection> {
        Connection(std::shared_ptr<Impl> h, tcp::socket s) : host(std::move(h)), stream(std::move(s)) {}

        void read() {
            // On a kept connection each request starts from an empty message. The 30 seconds cover
            // the answer too, as the timer is next set by the following read.
            request = {};
            stream.expires_after(std::chrono::seconds(30));
            http::async_read(stream, buffer, request,
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                                 if (error) return;
                                 self->handle();
                             });
        }

        void handle() {
            const std::string whole(request.target());
            const std::string target = whole.substr(0, whole.find('?'));
            if (websocket::is_upgrade(request) && target == "/ws") return upgrade();
            if (request.method() == http::verb::post && target == "/login") return login();
            // This has to come before the pattern for client files, which index.html also matches
            // and which asks for no session.
            if (target == "/" || target == "/index.html") {
                if (!host->logins.find(cookieOf(request))) return redirect("/login.html");
                return file("index.html");
            }
            // A name has one leading slash, no other, and a single dot before its extension, so
            // file() gets a bare name: "/app.js" gives "app.js". Being static, the pattern is
            // compiled once.
            static const std::regex clientFile("/([a-z][a-z0-9-]*\\.(js|css|html))");
            std::smatch match;
            if (request.method() == http::verb::get && std::regex_match(target, match, clientFile))
                return file(match[1].str());
            reply(http::status::not_found, "text/plain; charset=utf-8", "not found\n");
        }

        void login() {
            const auto session =
                host->logins.signIn(formField(request.body(), "name"), formField(request.body(), "token"));
            if (!session) return redirect("/login.html?refused=1");
            // See Other makes the browser fetch "/" with GET, so reloading the page does not post
            // the login again.
            http::response<http::string_body> response{http::status::see_other, request.version()};
            response.set(http::field::location, "/");
            // Secure: browsers keep such a cookie over plain HTTP only on loopback.
            response.set(http::field::set_cookie,
                         std::string(cookieName) + "=" + *session + "; Path=/; HttpOnly; Secure; SameSite=Strict");
            send(std::move(response));
        }

        void upgrade() {
            const WebSession* session = host->logins.find(cookieOf(request));
            const std::string origin(request[http::field::origin]);
            const std::string expected = "http://" + std::string(request[http::field::host]);
            if (!session || origin != expected) return reply(http::status::forbidden, "text/plain", "refused\n");
            // The WebSocket sets its own timeouts, so the stream's 30 seconds must be switched off
            // first.
            stream.expires_never();
            websocket::stream<beast::tcp_stream> socket(std::move(stream));
            const std::string user = session->user;
            if (host->workersRunning >= host->config.maxWorkers)
                return Relay::refuse(std::move(socket), request,
                                     "o servidor já atende o máximo de sessões; tente de novo mais tarde.");
            if (host->workersOf[user] >= host->config.maxWorkersPerUser)
                return Relay::refuse(std::move(socket), request,
                                     "você já tem o máximo de telas abertas; feche uma delas e recarregue a página.");
            int worker = -1;
            try {
                worker = host->workers.start({session->branch, session->token});
            } catch (const std::exception& error) {
                return Relay::refuse(std::move(socket), request, error.what());
            }
            // Counted after the start succeeded, so a worker that failed to start takes no place.
            // Each increase is undone once, by ended.
            ++host->workersRunning;
            ++host->workersOf[user];
            auto ended = [host = host, user] {
                --host->workersRunning;
                // Removing the user at zero keeps the map to those with screens open. The function
                // holds host and a copy of the name, as it runs long after this call.
                if (--host->workersOf[user] == 0) host->workersOf.erase(user);
            };
            // From here the socket owns the descriptor and closes it with the relay.
            asio::local::stream_protocol::socket link(socket.get_executor(), asio::local::stream_protocol(), worker);
            std::make_shared<Relay>(std::move(socket), std::move(link), ended)->start(request);
        }

        void file(const std::string& name) {
            std::ifstream in(host->config.clientDir / name, std::ios::binary);
            if (!in) return reply(http::status::not_found, "text/plain; charset=utf-8", "not found\n");
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            reply(http::status::ok, contentType(name), std::move(body));
        }

        void redirect(const std::string& to) {
            http::response<http::string_body> response{http::status::see_other, request.version()};
            response.set(http::field::location, to);
            send(std::move(response));
        }

        void reply(http::status status, const std::string& type, std::string body) {
            http::response<http::string_body> response{status, request.version()};
            response.set(http::field::content_type, type);
            response.set(http::field::cache_control, "no-store");
            response.body() = std::move(body);
            send(std::move(response));
        }

        void send(http::response<http::string_body> response) {
            response.set("Content-Security-Policy", contentPolicy);
            response.set("X-Content-Type-Options", "nosniff");
            response.keep_alive(request.keep_alive());
            // Sets Content-Length from the body, so it must follow the last change to it.
            response.prepare_payload();
            // The write refers to the response until it ends, so the handler keeps it. Without
            // keep-alive no new read starts, and the connection is freed with its socket.
            auto shared = std::make_shared<http::response<http::string_body>>(std::move(response));
            http::async_write(stream, *shared,
                              [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
                                  if (!error && shared->keep_alive()) self->read();
                              });
        }

        std::shared_ptr<Impl> host;
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
    };

    WebHostConfig config;
    Logins& logins;
    Workers& workers;
    tcp::acceptor acceptor;
    int workersRunning = 0;
    std::map<std::string, int> workersOf;  // by user
};

WebHost::WebHost(asio::io_context& io, const WebHostConfig& config, Logins& logins, Workers& workers)
    : impl_(std::make_shared<Impl>(io, config, logins, workers)) {
    // Called here, not in Impl's constructor, because shared_from_this() needs the shared pointer
    // to exist.
    impl_->accept();
}

// Ends the accept loop; connections and relays already open run on and keep Impl until they
// finish.
WebHost::~WebHost() {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
}

// Asks the socket rather than the config, so a configured port of 0 gives the one the system
// picked.
unsigned short WebHost::port() const { return impl_->acceptor.local_endpoint().port(); }

}  // namespace zweb
