#pragma once
// Lines of text over a stream socket, blocking: the worker's side of its link to the web host.
// A line longer than the limit ends the channel, as a malformed message does.
#include <cstddef>
#include <optional>
#include <string>

namespace zweb {

inline constexpr std::size_t maxMessageBytes = std::size_t{64} * 1024;

class LineChannel {
public:
    explicit LineChannel(int socket) : socket_(socket) {}
    // The next line without its newline; nothing once the other side closed or sent too much.
    std::optional<std::string> readLine();
    void writeLine(const std::string& line);

private:
    int socket_;
    std::string buffer_;
};

}  // namespace zweb
