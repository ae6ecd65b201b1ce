#pragma once
// A small HTTP server on a loopback port whose answers to calls follow a script, for faults a real
// server only shows now and then: a connection closed while idle, a call broken off unanswered.
// GET requests get {"status":"ok"}; each POST takes the next step of the script (Reply once the
// script is used up) and is counted.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace host::testing {

class ScriptedHttpServer {
public:
    enum class Step {
        Reply,              // answer, keep the connection open
        ReplyThenClose,     // answer, then close the connection as an idle timeout would
        CloseWithoutReply,  // read the call, then close the connection without a word
        NeverReply          // read the call and keep silent until the client gives up
    };

    explicit ScriptedHttpServer(std::string replyBody);
    ~ScriptedHttpServer();

    int port() const { return port_; }
    void script(std::deque<Step> steps);
    int calls() const { return calls_; }
    int connections() const { return connections_; }
    // Waits until the server has closed `count` connections in all.
    void waitForClosed(int count);

private:
    void acceptLoop();
    void serve(int socket);
    Step nextStep();

    std::string replyBody_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> calls_{0};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Step> steps_;
    int closed_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace host::testing
