#pragma once
// A small HTTP/1.1 server with keep-alive on Boost.Asio/Beast.
//
// Connections cost no thread while idle: `workers + ioThreads` threads serve every connection from
// one I/O context, and the thread that reads a whole request runs the handler and writes its
// answer itself, without handing it to another thread, when fewer than `workers` calls are in
// flight; otherwise the call waits, in order of arrival, for one to end. As at most `workers`
// threads are in the handler, `ioThreads` threads always read, accept and time out connections, so
// hundreds of kept-alive connections stay open while a new client is still answered at once,
// however long the calls take. Every read is bounded: a new connection must send a whole
// request header within `headerTimeout` of its opening (its TLS handshake included), a kept-alive
// one waits for its next request at most `idleTimeout` and then gets `headerTimeout` for the
// header, and a request must arrive whole within `readTimeout` of its first byte.
//
// Once a header is complete, `admit` may refuse the request before its body is read. Bodies over
// `bodyLimit` are answered 413; the bodies being read and answered hold at most `bodyBudget` bytes
// together, and a request whose body does not fit is answered 503. Either way the connection is
// closed.
//
// At most `maxConnections` are open at once. A new client beyond that takes the place of the
// connection idle longest: first those that have sent no request yet, then those kept alive between
// requests. A connection receiving a request or with a call in flight is never taken; when every
// connection is, the new one is answered 503 and closed. So a crowd of silent connections can
// neither take every descriptor nor keep a real client out.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace server::http {

struct Request {
    std::string method;  // "GET", "POST", ...
    std::string target;  // "/ZTA07300.rdmParamCQ"
    std::string authorization;
    std::string host;         // the Host header
    std::string origin;       // the Origin header; empty when the request has none
    std::string contentType;  // the Content-Type header
    std::string peer;         // the client's address and port, "127.0.0.1:50412"
    std::string body;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
};

using Handler = std::function<Response(const Request&)>;

struct Options {
    std::string address = "127.0.0.1";
    unsigned short port = 0;    // 0: any free port
    std::size_t workers = 8;    // calls in flight at once
    std::size_t ioThreads = 0;  // threads beside the workers' that are never in a call; 0: one
    std::size_t bodyLimit = std::size_t{8} * 1024 * 1024;
    std::size_t bodyBudget = 0;      // 0: 16 times the body limit
    std::size_t maxConnections = 0;  // 0: from the process's descriptor limit (defaultMaxConnections)
    std::chrono::milliseconds headerTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds idleTimeout = std::chrono::minutes(10);
    std::chrono::milliseconds readTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds writeTimeout = std::chrono::seconds(30);
    std::function<void(int status)> refused;  // told of each answer the server gives without the handler
    // Asked once a request's header is complete (the request has no body yet): an answer refuses
    // the request without reading its body, and is not told to `refused`.
    std::function<std::optional<Response>(const Request&)> admit;
    // PEM files of the certificate (with its chain) and its private key: when given, every
    // connection speaks TLS; the handshake counts against the header timeout.
    std::string tlsCertificate;
    std::string tlsKey;
};

// What a TLS connection may hold, the TLS stream's record buffers and OpenSSL's session state
// (about 58 kB silent, 79 kB once it has shaken hands), against about 5 kB on plain HTTP.
inline constexpr std::size_t tlsConnectionBytes = std::size_t{88} * 1024;

// Three quarters of the descriptors this process may open, keeping at least 64 for the database,
// the log and the files the server opens; with `tls`, also no more than a quarter of the machine's
// memory holds at tlsConnectionBytes each.
std::size_t defaultMaxConnections(bool tls = false);

// Whether an IP address is a loopback one (127.0.0.0/8, ::1); throws std::invalid_argument for a
// text that is no IP address.
bool isLoopback(const std::string& address);

class Server {
public:
    // Listens at once; throws std::system_error when the address cannot be bound, and
    // std::runtime_error when the TLS certificate or key cannot be used.
    Server(Options options, Handler handler);
    ~Server();  // NOLINT(bugprone-exception-escape): its definition says why
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    unsigned short port() const;
    std::size_t maxConnections() const;
    std::size_t openConnections() const;
    std::size_t idleConnections() const;  // kept alive, waiting for their next request

    // Stops accepting, closes the connections that wait for a request, lets the requests in flight
    // be answered, then returns. Safe to call twice.
    void stop();

    struct State;  // defined with the connections in Server.cpp

private:
    std::shared_ptr<State> state_;
};

}  // namespace server::http
