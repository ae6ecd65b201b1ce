#pragma once
// A plain TCP connection to the server, for what an HTTP client library hides: holding a
// connection idle, sending half a request, going away before the answer.

#include <chrono>
#include <string>

namespace server::testing {

// A TCP socket connected to the port on 127.0.0.1; throws when it cannot connect.
int connectToLoopback(unsigned short port);

// The status of the whole answer at the front of the bytes received, which it takes from them; 0
// while that answer is not whole yet.
int takeAnswer(std::string& pending);

class RawConnection {
public:
    explicit RawConnection(unsigned short port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void send(const std::string& bytes);
    // The status of the next answer (its body is read and dropped), or 0 when the server closed
    // the connection or nothing came within the time.
    int answerStatus(std::chrono::milliseconds within = std::chrono::seconds(10));
    // Whether the server closes the connection within the time.
    bool closedByServer(std::chrono::milliseconds within);

    static std::string get(const std::string& path);

private:
    int fd_ = -1;
    std::string pending_;
};

}  // namespace server::testing
