/*
 * Collects problems as single lines, with the branch's label in front where one is given, and
 * joins them into the text of the answer.
 */
#include "Answer.h"

#include <algorithm>

namespace server::warnings {

void Answer::add(std::string line) {
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    lines_.push_back(std::move(line));
}

void Answer::add(const Branch& branch, const std::string& problem) {
    add("Filial " + branchLabel(branch) + ": " + problem);
}

// Breaks go between lines, not after the last; without problems the text is empty.
std::string Answer::text() const {
    std::string text;
    for (const auto& line : lines_) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string waitingText(std::size_t count) {
    return std::to_string(count) +
           (count == 1 ? " aviso de vencimento aguardando envio." : " avisos de vencimento aguardando envio.");
}

}  // namespace server::warnings
