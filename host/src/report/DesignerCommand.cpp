/*
 * Turns a configured command line into the argument list that starts the report designer. The line
 * is split into words first and placeholders are filled in afterwards, word by word, so a path
 * with spaces stays one argument.
 */
#include "host/report/DesignerCommand.h"

#include <stdexcept>

#include "host/Texts.h"

namespace host {

namespace {

// Quotes group text and are dropped: "a b"c d gives the words a bc and d. Tracking inWord apart
// from the text lets a pair of quotes with nothing between them yield an empty argument.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            // The string was moved from, so it is cleared to a known state before the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw std::invalid_argument(std::string(hostText(HostText::DesignerUnclosedQuote)));
    if (inWord) words.push_back(std::move(word));
    return words;
}

struct Placeholder {
    std::string_view name;
    std::string value;
};

// Replaces the placeholders in one pass, so that a value is never searched for placeholders itself.
std::string expand(std::string_view word, const std::vector<Placeholder>& placeholders, bool& namesFile) {
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        const Placeholder* match = nullptr;
        // Near the end of the word substr returns a shorter piece, which simply fails to match.
        for (const auto& p : placeholders)
            if (word.substr(i, p.name.size()) == p.name) match = &p;
        if (!match) {
            out += word[i++];
            continue;
        }
        namesFile |= match->name == "{file}";
        out += match->value;
        i += match->name.size();
    }
    return out;
}

}  // namespace

std::vector<std::string> designerArguments(std::string_view commandLine, const ReportDesign& report) {
    std::vector<std::string> args = splitWords(commandLine);
    if (args.empty()) throw std::invalid_argument(std::string(hostText(HostText::DesignerNoCommand)));
    const std::vector<Placeholder> placeholders = {
        {"{file}", report.file}, {"{connect}", report.connectString}, {"{datetime}", report.dateTime.iso()}};
    bool namesFile = false;
    for (auto& arg : args) arg = expand(arg, placeholders, namesFile);
    // A command without {file} gets the path as its last argument: "designer -e" becomes designer,
    // -e and the file.
    if (!namesFile) args.push_back(report.file);
    return args;
}

}  // namespace host
