/*
 * Splits a byte stream into lines and writes lines back, blocking on one socket. Bytes read past a
 * newline stay in the buffer for the next call, so one read may serve several lines.
 */
#include "LineChannel.h"

#include <unistd.h>

#include <cerrno>

namespace zweb {

std::optional<std::string> LineChannel::readLine() {
    for (;;) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        // Reached only with no newline buffered, so the buffer never exceeds 65536 + 8192 = 73728
        // bytes.
        if (buffer_.size() > maxMessageBytes) return std::nullopt;
        char chunk[8192];
        const ssize_t got = ::read(socket_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // Zero is end of stream: an unfinished last line is dropped.
        if (got <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

void LineChannel::writeLine(const std::string& line) {
    const std::string out = line + "\n";
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t wrote = ::write(socket_, out.data() + done, out.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;  // the host went: the next read ends the session
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace zweb
