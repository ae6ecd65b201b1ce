#include "WebHost.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>

#include <boost/asio/steady_timer.hpp>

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
#include "WebStream.h"

namespace zweb {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using WebSocket = websocket::stream<WebStream>;

namespace {

constexpr const char* contentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; frame-ancestors 'none'; base-uri 'none'";
constexpr const char* pictureContentPolicy = "default-src 'none'; style-src 'unsafe-inline'";
constexpr const char* cookieName = "zta_session";
constexpr std::size_t maxQueuedBytes = std::size_t{4} * 1024 * 1024;

std::string cookieOf(const http::request<http::string_body>& request) {
    const std::string header(request[http::field::cookie]);
    const std::regex pattern(std::string("(?:^|;\\s*)") + cookieName + "=([0-9a-f]+)");
    std::smatch match;
    return std::regex_search(header, match, pattern) ? match[1].str() : std::string();
}

// The value of one field of a form sent as application/x-www-form-urlencoded.
std::string formField(const std::string& body, const std::string& name) {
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
                    value += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else
                    value += pair[i];
            }
            return value;
        }
        at = end + 1;
    }
    return {};
}

// The number of a message's first member when it is `name`: the page writes its number first
// ({"s":12,...}), and the worker's batches hold their members in name order ({"ack":11,...}).
std::optional<long long> leadingNumber(std::string_view line, std::string_view name) {
    const std::string head = "{\"" + std::string(name) + "\":";
    if (!line.starts_with(head)) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(line.data() + head.size(), line.data() + line.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

std::string contentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".svg") return "image/svg+xml";
    return "text/html; charset=utf-8";
}

class Screen;

// One WebSocket of a page: its text messages go to its screen's worker as lines, the worker's lines
// come back as messages. A message larger than a line may be ends the session.
class PageLink : public std::enable_shared_from_this<PageLink> {
public:
    PageLink(WebSocket socket, std::shared_ptr<Screen> screen, std::chrono::seconds grace = {})
        : socket_(std::move(socket)), screen_(std::move(screen)), grace_(grace) {}

    // Accepts the socket and shows the screen in it; `again`: the page had shown it before.
    void start(const http::request<http::string_body>& request, bool again);
    // Accepts the socket only to tell the page one thing (why no screen opens), then closes it.
    static void tell(WebSocket socket, const http::request<http::string_body>& request, const nlohmann::json& op) {
        auto link = std::make_shared<PageLink>(std::move(socket), nullptr);
        link->closing_ = true;
        link->toPage_.push_back(nlohmann::json{{"s", 1}, {"ack", 0}, {"whole", true}, {"ops", {op}}}.dump());
        link->socket_.async_accept(request, [link](beast::error_code error) {
            if (!error) link->writePage();
        });
    }
    void send(std::string line) {
        toPage_.push_back(std::move(line));
        if (toPage_.size() == 1) writePage();
    }
    // Closes the socket once what is queued for the page went out.
    void close() {
        closing_ = true;
        if (toPage_.empty()) closeNow();
    }

private:
    void readPage();
    void writePage() {
        socket_.text(true);
        socket_.async_write(asio::buffer(toPage_.front()),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) return self->gone();
                                self->toPage_.pop_front();
                                if (!self->toPage_.empty())
                                    self->writePage();
                                else if (self->closing_)
                                    self->closeNow();
                            });
    }
    void closeNow() {
        if (socket_.is_open()) socket_.async_close(websocket::close_code::normal, [self = shared_from_this()](auto) {});
    }
    void gone();

    WebSocket socket_;
    std::shared_ptr<Screen> screen_;
    std::chrono::seconds grace_;
    beast::flat_buffer fromPage_;
    std::deque<std::string> toPage_;
    bool closing_ = false;
};

// What the screens tell the host around them: that their session is in use, and what they count.
struct ScreenHost {
    Logins& logins;
    WebMetrics& metrics;
};

// A session's screen in one browser tab: its worker, and the page attached to it if any. The screen
// outlives a dropped page for the grace time, so that the tab (reconnected or reloaded) comes back
// to it; its worker ends when the screen ends.
class Screen : public std::enable_shared_from_this<Screen> {
public:
    Screen(asio::local::stream_protocol::socket worker, std::string user, std::string session, ScreenHost host,
           std::function<void(Screen&)> ended)
        : worker_(std::move(worker)),
          grace_(worker_.get_executor()),
          user_(std::move(user)),
          session_(std::move(session)),
          host_(host),
          ended_(std::move(ended)) {}

    const std::string& user() const { return user_; }
    bool attached() const { return !page_.expired(); }
    std::chrono::steady_clock::time_point detachedAt() const { return detachedAt_; }

    void start() { readWorker(); }

    // The page to show the screen from now on; a page attached before is closed. A page that
    // comes back asks the worker for the whole state.
    void attach(const std::shared_ptr<PageLink>& page, bool again) {
        if (auto before = page_.lock()) {
            before->send(R"({"s":0,"ack":0,"ops":[{"op":"elsewhere"}]})");
            before->close();
        }
        page_ = page;
        grace_.cancel();
        if (again) toWorker(R"({"t":"resume"})");
    }

    void detach(const PageLink* page, std::chrono::seconds grace) {
        if (page_.lock().get() != page) return;
        page_.reset();
        host_.logins.touch(session_);  // the sign-in outlives the grace time
        detachedAt_ = std::chrono::steady_clock::now();
        grace_.expires_after(grace);
        grace_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error && !self->attached()) self->end("grace");
        });
    }

    // An input message of the page, timed until the batch that says it was applied.
    void fromPage(std::string line) {
        host_.metrics.fromPage();
        host_.logins.touch(session_);
        if (auto number = leadingNumber(line, "s")) inFlight_.emplace_back(*number, std::chrono::steady_clock::now());
        toWorker(std::move(line));
    }

    // A page that sends faster than its worker reads for long ends its session.
    void toWorker(std::string line) {
        queued_ += line.size() + 1;
        if (queued_ > maxQueuedBytes) return reject("too_fast");
        toWorker_.push_back(std::move(line) + '\n');
        if (toWorker_.size() == 1) writeWorker();
    }

    // A message of the page the host does not pass on ends the session.
    void reject(std::string_view reason) {
        host_.metrics.rejected(reason);
        end("fault");
    }

    // Ends the worker (it sees its socket close and stops) and the page's socket; `cause` is counted.
    void end(std::string_view cause) {
        if (over_) return;
        over_ = true;
        host_.metrics.workerEnded(cause);
        beast::error_code ignored;
        worker_.close(ignored);
        grace_.cancel();
        if (auto page = page_.lock()) page->close();
        ended_(*this);
    }
    bool over() const { return over_; }

private:
    void readWorker() {
        asio::async_read_until(
            worker_, fromWorker_, '\n', [self = shared_from_this()](beast::error_code error, std::size_t size) {
                if (error) return self->end(self->lastWord_);
                std::string line(asio::buffers_begin(self->fromWorker_.data()),
                                 asio::buffers_begin(self->fromWorker_.data()) + static_cast<std::ptrdiff_t>(size - 1));
                self->fromWorker_.consume(size);
                self->heard(line);
                // Without a page the batch is dropped: a page that comes back gets the whole state.
                if (auto page = self->page_.lock()) {
                    self->host_.metrics.toPage();
                    page->send(std::move(line));
                }
                self->readWorker();
            });
    }

    void writeWorker() {
        asio::async_write(worker_, asio::buffer(toWorker_.front()),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->end(self->lastWord_);
                              self->queued_ -= self->toWorker_.front().size();
                              self->toWorker_.pop_front();
                              if (!self->toWorker_.empty()) self->writeWorker();
                          });
    }

    // A batch of the worker: the input it answers has its echo timed, and a last word (the screen
    // closed, or input refused) names why the worker will end. A quoted "op" inside a text is
    // escaped, so only an op matches.
    void heard(const std::string& line) {
        if (const auto ack = leadingNumber(line, "ack")) {
            const auto now = std::chrono::steady_clock::now();
            for (; !inFlight_.empty() && inFlight_.front().first <= *ack; inFlight_.pop_front())
                host_.metrics.echo(now - inFlight_.front().second);
        }
        if (line.find(R"("op":"ended")") != std::string::npos) lastWord_ = "closed";
        if (line.find(R"("op":"fault")") != std::string::npos) {
            lastWord_ = "fault";
            host_.metrics.rejected("invalid");
        }
    }

    asio::local::stream_protocol::socket worker_;
    asio::steady_timer grace_;
    std::string user_;
    std::string session_;
    ScreenHost host_;
    std::function<void(Screen&)> ended_;
    std::deque<std::pair<long long, std::chrono::steady_clock::time_point>> inFlight_;  // input not yet answered
    std::string_view lastWord_ = "worker_gone";
    std::weak_ptr<PageLink> page_;
    asio::streambuf fromWorker_;
    std::deque<std::string> toWorker_;
    std::size_t queued_ = 0;
    std::chrono::steady_clock::time_point detachedAt_;
    bool over_ = false;
};

void PageLink::start(const http::request<http::string_body>& request, bool again) {
    socket_.read_message_max(maxMessageBytes);
    // Pings on a quiet socket find a page whose network went without a word, so that its
    // screen's grace time starts.
    auto timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.idle_timeout = std::chrono::seconds(30);
    timeout.keep_alive_pings = true;
    socket_.set_option(timeout);
    socket_.async_accept(request, [self = shared_from_this(), again](beast::error_code error) {
        self->screen_->attach(self, again && !error);
        if (error) return self->gone();
        self->readPage();
    });
}

void PageLink::readPage() {
    socket_.async_read(fromPage_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error == websocket::error::message_too_big) return self->screen_->reject("too_large");
        if (error) return self->gone();
        if (self->screen_->over()) return;
        std::string line = beast::buffers_to_string(self->fromPage_.data());
        self->fromPage_.consume(self->fromPage_.size());
        if (line.find('\n') != std::string::npos) return self->screen_->reject("line_break");  // one message, one line
        self->screen_->fromPage(std::move(line));
        self->readPage();
    });
}

// The page's socket dropped: its screen waits for the page to come back.
void PageLink::gone() {
    if (screen_) screen_->detach(this, grace_);
}

}  // namespace

std::filesystem::path breezeIcons() {
    const char* folders = std::getenv("XDG_DATA_DIRS");
    const std::string list = folders && *folders ? folders : "/usr/local/share:/usr/share";
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(':', at), list.size());
        std::filesystem::path icons = std::filesystem::path(list.substr(at, end - at)) / "icons/breeze/actions/16";
        if (end > at && std::filesystem::is_directory(icons)) return icons;
        at = end + 1;
    }
    return {};
}

struct WebHost::Impl : std::enable_shared_from_this<WebHost::Impl> {
    Impl(asio::io_context& io, const WebHostConfig& c, Logins& l, Workers& w, WebMetrics& m)
        : config(c),
          logins(l),
          workers(w),
          metrics(m),
          acceptor(io, {asio::ip::make_address(c.address), c.port}),
          idleSweep(io) {}

    void accept() {
        acceptor.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
            if (!error)
                std::make_shared<Connection>(self, WebStream(std::move(socket), self->config.tls.get()))->start();
            if (self->acceptor.is_open()) self->accept();
        });
    }

    // Ends the sign-ins unused for the idle time, their screens with them, a few times per idle time.
    void sweepIdle() {
        idleSweep.expires_after(std::clamp<std::chrono::seconds>(config.sessionIdle / 4, std::chrono::seconds(1),
                                                                 std::chrono::seconds(60)));
        idleSweep.async_wait([self = shared_from_this()](beast::error_code error) {
            if (error) return;
            for (const std::string& session : self->logins.endIdle(self->config.sessionIdle)) {
                std::vector<std::shared_ptr<Screen>> ending;
                for (auto it = self->screens.lower_bound(session + "/");
                     it != self->screens.end() && it->first.starts_with(session + "/"); ++it)
                    ending.push_back(it->second);
                for (const auto& screen : ending) screen->end("signed_out");
            }
            self->metrics.sessions(self->logins.count());
            self->sweepIdle();
        });
    }

    struct Connection : std::enable_shared_from_this<Connection> {
        Connection(std::shared_ptr<Impl> h, WebStream s) : host(std::move(h)), stream(std::move(s)) {}

        // The TLS handshake, if any, by the same deadline as a request.
        void start() {
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
            stream.async_handshake([self = shared_from_this()](beast::error_code error) {
                if (!error) self->read();
            });
        }

        void read() {
            request = {};
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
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
            // A page whose socket is refused asks whether its sign-in is still there (it ended, or
            // zta-web started again), to go to the sign-in page rather than try forever.
            if (target == "/session") {
                if (!host->logins.find(cookieOf(request)))
                    return reply(http::status::unauthorized, "text/plain; charset=utf-8", "signed out\n");
                return reply(http::status::no_content, "text/plain; charset=utf-8", "");
            }
            if (target == "/" || target == "/index.html") {
                if (!host->logins.find(cookieOf(request))) return redirect("/login.html");
                return file("index.html");
            }
            // The page's files, and those of one folder level below (no dot in a folder's name).
            static const std::regex clientFile("/((?:[a-z][a-z0-9-]*/)?[a-z][a-z0-9-]*\\.(js|css|html))");
            static const std::regex iconFile("/icons/([a-z][a-z0-9-]*\\.svg)");
            std::smatch match;
            if (request.method() == http::verb::get && !host->config.iconDir.empty() &&
                std::regex_match(target, match, iconFile))
                return serve(host->config.iconDir / match[1].str());
            if (request.method() == http::verb::get && std::regex_match(target, match, clientFile))
                return file(match[1].str());
            reply(http::status::not_found, "text/plain; charset=utf-8", "not found\n");
        }

        void login() {
            const auto session =
                host->logins.signIn(formField(request.body(), "name"), formField(request.body(), "token"));
            host->metrics.signedIn(session.has_value());
            host->metrics.sessions(host->logins.count());
            if (!session) return redirect("/login.html?refused=1");
            http::response<http::string_body> response{http::status::see_other, request.version()};
            response.set(http::field::location, "/");
            // Secure: sent over TLS only, and over plain HTTP only on loopback.
            response.set(http::field::set_cookie,
                         std::string(cookieName) + "=" + *session + "; Path=/; HttpOnly; Secure; SameSite=Strict");
            send(std::move(response));
        }

        // The WebSocket of a page: `tab` names the browser tab (it survives a reload), `resume=1`
        // says the tab showed a screen before. A tab's screen that is still there is shown again;
        // one that ended is reported as ended rather than silently replaced.
        void upgrade() {
            const std::string sessionId = cookieOf(request);
            const WebSession* session = host->logins.find(sessionId);
            const std::string origin(request[http::field::origin]);
            const std::string expected =
                (host->config.httpsPage ? "https://" : "http://") + std::string(request[http::field::host]);
            if (!session || origin != expected) return reply(http::status::forbidden, "text/plain", "refused\n");
            const std::string whole(request.target());
            const std::string query = whole.find('?') == std::string::npos ? "" : whole.substr(whole.find('?') + 1);
            const std::string tab = formField(query, "tab");
            static const std::regex tabPattern("[0-9A-Za-z-]{8,64}");
            const bool again = formField(query, "resume") == "1";
            beast::get_lowest_layer(stream).expires_never();
            WebSocket socket(std::move(stream));
            const std::string key = sessionId + "/" + (std::regex_match(tab, tabPattern) ? tab : Logins::newId());
            if (auto found = host->screens.find(key); found != host->screens.end())
                return std::make_shared<PageLink>(std::move(socket), found->second, host->config.reconnectGrace)
                    ->start(request, true);
            if (again) return PageLink::tell(std::move(socket), request, {{"op", "lost"}});
            const std::string user = session->user;
            host->makeRoom(user);
            if (host->workersRunning >= host->config.maxWorkers)
                return PageLink::tell(
                    std::move(socket), request,
                    {{"op", "fault"}, {"text", "o servidor já atende o máximo de sessões; tente de novo mais tarde."}});
            if (host->workersOf[user] >= host->config.maxWorkersPerUser)
                return PageLink::tell(
                    std::move(socket), request,
                    {{"op", "fault"},
                     {"text", "você já tem o máximo de telas abertas; feche uma delas e recarregue a página."}});
            int worker = -1;
            try {
                worker = host->workers.start({session->branch, session->token});
            } catch (const std::exception& error) {
                return PageLink::tell(std::move(socket), request, {{"op", "fault"}, {"text", error.what()}});
            }
            ++host->workersRunning;
            ++host->workersOf[user];
            host->metrics.workerStarted();
            auto ended = [host = host, key](Screen& screen) {
                --host->workersRunning;
                if (--host->workersOf[screen.user()] == 0) host->workersOf.erase(screen.user());
                host->screens.erase(key);
            };
            asio::local::stream_protocol::socket link(socket.get_executor(), asio::local::stream_protocol(), worker);
            auto screen = std::make_shared<Screen>(std::move(link), user, sessionId,
                                                   ScreenHost{host->logins, host->metrics}, ended);
            host->screens[key] = screen;
            screen->start();
            std::make_shared<PageLink>(std::move(socket), screen, host->config.reconnectGrace)->start(request, false);
        }

        void file(const std::string& name) { serve(host->config.clientDir / name); }
        void serve(const std::filesystem::path& path) {
            std::ifstream in(path, std::ios::binary);
            if (!in) return reply(http::status::not_found, "text/plain; charset=utf-8", "not found\n");
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            reply(http::status::ok, contentType(path), std::move(body));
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
            // A picture shown by <img> runs no script and loads nothing; its own style sheet sets its colours.
            const bool picture = response[http::field::content_type] == "image/svg+xml";
            response.set("Content-Security-Policy", picture ? pictureContentPolicy : contentPolicy);
            response.set("X-Content-Type-Options", "nosniff");
            // Browsers that reached the page over TLS never try it in plain HTTP for a year.
            if (stream.secure()) response.set(http::field::strict_transport_security, "max-age=31536000");
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            auto shared = std::make_shared<http::response<http::string_body>>(std::move(response));
            http::async_write(stream, *shared,
                              [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
                                  if (!error && shared->keep_alive()) self->read();
                              });
        }

        std::shared_ptr<Impl> host;
        WebStream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
    };

    WebHostConfig config;
    Logins& logins;
    Workers& workers;
    WebMetrics& metrics;
    // Over a cap, the screen whose page went longest ago ends to make room: a tab closed leaves
    // its screen waiting for the grace time, which must not keep the user's next tab out.
    void makeRoom(const std::string& user) {
        auto oldestDetached = [this](bool ofUser, const std::string& who) {
            std::shared_ptr<Screen> oldest;
            for (const auto& [key, screen] : screens)
                if (!screen->attached() && (!ofUser || screen->user() == who) &&
                    (!oldest || screen->detachedAt() < oldest->detachedAt()))
                    oldest = screen;
            return oldest;
        };
        if (workersOf[user] >= config.maxWorkersPerUser)
            if (auto screen = oldestDetached(true, user)) screen->end("made_room");
        if (workersRunning >= config.maxWorkers)
            if (auto screen = oldestDetached(false, user)) screen->end("made_room");
    }

    tcp::acceptor acceptor;
    asio::steady_timer idleSweep;
    std::map<std::string, std::shared_ptr<Screen>> screens;  // by session id and tab
    int workersRunning = 0;
    std::map<std::string, int> workersOf;  // by user
};

WebHost::WebHost(asio::io_context& io, const WebHostConfig& config, Logins& logins, Workers& workers,
                 WebMetrics& metrics)
    : impl_(std::make_shared<Impl>(io, config, logins, workers, metrics)) {
    impl_->accept();
    impl_->sweepIdle();
}

WebHost::~WebHost() {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->idleSweep.cancel(ignored);
}

unsigned short WebHost::port() const { return impl_->acceptor.local_endpoint().port(); }

}  // namespace zweb
