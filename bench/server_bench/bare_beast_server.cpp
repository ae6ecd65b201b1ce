// The anchor of the transport figures: a bare Boost.Beast HTTP/1.1 server, eight threads on one
// io_context, keep-alive, answering every request with the bytes zta-server answers its trivial
// method (status line, the same headers, the body given as the argument). No timeouts, no limits,
// no hand-off to other threads: what the transport could cost at the least.
//
//   server_bench_beast BODY     prints "listening on 127.0.0.1:PORT", serves until SIGTERM
#include <utility>  // before Asio, whose awaitable.hpp uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr int threads = 8;

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const std::string& body) : stream_(std::move(socket)), body_(body) {}

    void read() {
        request_ = {};
        bhttp::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec) self->write();
        });
    }

private:
    void write() {
        response_ = {};
        response_.version(request_.version());
        response_.result(bhttp::status::ok);
        response_.set(bhttp::field::server, "zta-server");
        response_.set(bhttp::field::content_type, "application/json; charset=utf-8");
        response_.body() = body_;
        response_.keep_alive(request_.keep_alive());
        response_.prepare_payload();
        bhttp::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec && self->response_.keep_alive()) self->read();
        });
    }

    beast::tcp_stream stream_;
    const std::string& body_;
    beast::flat_buffer buffer_;
    bhttp::request<bhttp::string_body> request_;
    bhttp::response<bhttp::string_body> response_;
};

void accept(tcp::acceptor& acceptor, const std::string& body) {
    acceptor.async_accept(net::make_strand(acceptor.get_executor()),
                          [&acceptor, &body](beast::error_code ec, tcp::socket socket) {
                              if (!ec) {
                                  socket.set_option(tcp::no_delay(true));
                                  std::make_shared<Session>(std::move(socket), body)->read();
                              }
                              accept(acceptor, body);
                          });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: server_bench_beast BODY\n";
        return 2;
    }
    const std::string body = argv[1];
    std::signal(SIGPIPE, SIG_IGN);
    net::io_context io(threads);
    tcp::acceptor acceptor(io, {net::ip::make_address("127.0.0.1"), 0});
    accept(acceptor, body);
    net::signal_set stop(io, SIGTERM, SIGINT);
    stop.async_wait([&io](beast::error_code, int) { io.stop(); });
    std::cout << "listening on 127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back([&io] { io.run(); });
    for (auto& t : pool) t.join();
    return 0;
}
