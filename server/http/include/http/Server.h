#pragma once
// A small HTTP/1.1 server with keep-alive on Boost.Asio/Beast.
//
// Connections cost no thread while idle: a few I/O threads read and write every connection, and a
// fixed pool of workers runs the handler, so hundreds of kept-alive connections stay open while a
// new client is still answered at once. Every read is bounded: a connection waits for its next
// request at most `idleTimeout`, and a request, once its first byte came, must arrive within
// `readTimeout`. Bodies over `bodyLimit` are answered 413 and the connection closed.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace server::http {

struct Request {
    std::string method;  // "GET", "POST", ...
    std::string target;  // "/ZTA07300.rdmParamCQ"
    std::string authorization;
    std::string body;
};

struct Response {
    int status = 200;
    std::string body;  // JSON
};

using Handler = std::function<Response(const Request&)>;

struct Options {
    std::string address = "127.0.0.1";
    unsigned short port = 0;  // 0: any free port
    std::size_t workers = 8;
    std::size_t ioThreads = 2;
    std::size_t bodyLimit = 8 * 1024 * 1024;
    std::chrono::milliseconds idleTimeout = std::chrono::minutes(10);
    std::chrono::milliseconds readTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds writeTimeout = std::chrono::seconds(30);
};

class Server {
public:
    // Listens at once; throws std::system_error when the address cannot be bound.
    Server(Options options, Handler handler);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    unsigned short port() const;
    std::size_t openConnections() const;

    // Stops accepting, closes the connections that wait for a request, lets the requests in flight
    // be answered, then returns. Safe to call twice.
    void stop();

    struct State;  // defined with the connections in Server.cpp

private:
    std::shared_ptr<State> state_;
};

}  // namespace server::http
