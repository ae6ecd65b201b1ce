#pragma once
// The routine's answer: one line per problem, in the order met.

#include <string>
#include <vector>

#include "WarningText.h"

namespace server::warnings {

class Answer {
public:
    // Line breaks inside a problem's text (a typed address, a relay's error) would split its line.
    void add(std::string line);
    void add(const Branch& branch, const std::string& problem);
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

// "1 aviso de vencimento aguardando envio." / "2 avisos de vencimento aguardando envio."
std::string waitingText(std::size_t count);

}  // namespace server::warnings
