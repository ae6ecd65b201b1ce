#pragma once
// A browser's connection to the web host: plain TCP, or TLS over it when the host has a
// certificate. One type for both, so that the HTTP and WebSocket code above it is written once.

// Boost 1.74 asio uses std::exchange without including <utility> itself.
#include <utility>

#include <optional>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

namespace zweb {

class WebStream {
public:
    using executor_type = boost::beast::tcp_stream::executor_type;
    using next_layer_type = boost::beast::tcp_stream;

    // `tls`: the host's TLS context, or none for plain TCP.
    WebStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls) {
        if (tls)
            tls_.emplace(std::move(socket), *tls);
        else
            plain_.emplace(std::move(socket));
    }

    bool secure() const { return tls_.has_value(); }
    executor_type get_executor() { return next_layer().get_executor(); }
    next_layer_type& next_layer() { return tls_ ? tls_->next_layer() : *plain_; }

    // The TLS handshake as the server; over plain TCP, nothing to do.
    template <class Handler>
    void async_handshake(Handler&& handler) {
        if (tls_)
            tls_->async_handshake(boost::asio::ssl::stream_base::server, std::forward<Handler>(handler));
        else
            boost::asio::post(get_executor(), [handler = std::forward<Handler>(handler)]() mutable {
                handler(boost::beast::error_code{});
            });
    }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (tls_)
            tls_->async_read_some(buffers, std::forward<Handler>(handler));
        else
            plain_->async_read_some(buffers, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        if (tls_)
            tls_->async_write_some(buffers, std::forward<Handler>(handler));
        else
            plain_->async_write_some(buffers, std::forward<Handler>(handler));
    }

    // A WebSocket's end: TLS's close notify first, then the TCP connection's.
    friend void teardown(boost::beast::role_type role, WebStream& stream, boost::beast::error_code& error) {
        using boost::beast::websocket::teardown;
        if (stream.tls_)
            teardown(role, *stream.tls_, error);
        else
            teardown(role, stream.plain_->socket(), error);
    }
    template <class Handler>
    friend void async_teardown(boost::beast::role_type role, WebStream& stream, Handler&& handler) {
        using boost::beast::websocket::async_teardown;
        if (stream.tls_)
            async_teardown(role, *stream.tls_, std::forward<Handler>(handler));
        else
            async_teardown(role, stream.plain_->socket(), std::forward<Handler>(handler));
    }

private:
    std::optional<boost::beast::ssl_stream<boost::beast::tcp_stream>> tls_;
    std::optional<boost::beast::tcp_stream> plain_;
};

}  // namespace zweb
