// Reads the options of the table from the command line, the settings file and the environment.

#include <fstream>
#include <map>
#include <sstream>
#include <toml++/toml.h>

#include "OptionTable.h"

namespace server::app {

namespace {

// The match is exact and an unknown name gives nullptr, which callers must check. The pointer
// leads into the option table itself, so it and the views inside it outlast any one parse.
const Option* find(std::string_view name) {
    for (const Option& o : optionTable())
        if (o.name == name) return &o;
    return nullptr;
}

std::string dashed(const Option& o) { return "--" + std::string(o.name); }

// Only the first line counts: "abc \r\n" followed by more lines gives "abc". A file whose first
// line is blank is refused as empty even when later lines hold text, so a secret is never applied
// as an empty string from here.
std::string firstLineOf(const std::string& file, std::string_view what) {
    std::ifstream in(file);
    if (!in) throw UsageError("cannot read the " + std::string(what) + " file " + file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) throw UsageError("the " + std::string(what) + " file " + file + " is empty");
    return line;
}

std::string rangeOf(const Option& o) {
    return dashed(o) + " takes a whole number from " + std::to_string(o.low) + " to " + std::to_string(o.high);
}

std::string choicesOf(const Option& o) {
    std::string words(o.argument);
    // Each pass replaces the first bar left, so "text|json" becomes "text, json". The replacement
    // holds no bar itself, which is why the loop ends.
    for (std::size_t at; (at = words.find('|')) != std::string::npos;) words.replace(at, 1, ", ");
    return dashed(o) + " takes one of " + words;
}

long checkedNumber(const Option& o, long n) {
    if (n < o.low || n > o.high) throw UsageError(rangeOf(o));
    return n;
}

// Walks the words of `argument` from left to right. For "json" in "text|json" the first bar is at
// 4, "text" does not match, and the rest is "json". With no bar left, substr takes all that
// remains and the match succeeds.
std::string checkedChoice(const Option& o, const std::string& word) {
    std::string_view words = o.argument;
    while (!words.empty()) {
        const auto bar = words.find('|');
        if (words.substr(0, bar) == word) return word;
        words = bar == std::string_view::npos ? std::string_view{} : words.substr(bar + 1);
    }
    throw UsageError(choicesOf(o));
}

// A value as the command line writes it.
Value fromText(const Option& o, const std::string& text) {
    switch (o.kind) {
        case Kind::Number: {
            std::size_t used = 0;
            long n = 0;
            try {
                // stol stops at the first character that is no digit and reports how many it used.
                // "80x" uses 2 of 3 characters and is refused below, while text without a number,
                // or one too large for a long, throws and ends as the same range message.
                n = std::stol(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != text.size() || used == 0) throw UsageError(rangeOf(o));
            return checkedNumber(o, n);
        }
        case Kind::Choice: return checkedChoice(o, text);
        case Kind::Switch: return true;
        case Kind::Text:
        case Kind::SecretFile: return text;
    }
    return text;
}

// A value as the settings file writes it: a switch is a boolean, a number an integer, the rest strings.
Value fromNode(const Option& o, const toml::node& node) {
    switch (o.kind) {
        case Kind::Switch:
            if (node.is_boolean()) return node.as_boolean()->get();
            throw UsageError(dashed(o) + " is true or false");
        case Kind::Number:
            if (node.is_integer()) {
                const auto n = node.as_integer()->get();
                // The range is checked on the integer as TOML holds it, before the cast, so a
                // value too large for long is refused instead of being cut down to one that looks
                // valid.
                if (n >= o.low && n <= o.high) return static_cast<long>(n);
            }
            throw UsageError(rangeOf(o));
        case Kind::Choice:
            if (node.is_string()) return checkedChoice(o, node.as_string()->get());
            throw UsageError(choicesOf(o));
        case Kind::Text:
        case Kind::SecretFile:
            if (node.is_string()) return node.as_string()->get();
            throw UsageError(dashed(o) + " takes a text in quotes");
    }
    throw UsageError(dashed(o) + " takes a text in quotes");
}

// A value already checked against its option, kept with its origin so that an error found later,
// when the option is applied, can still name the line of the settings file.
struct Given {
    Value value;
    std::string where;  // "" on the command line, "FILE, line N: " in the settings file
};

std::string at(const std::string& file, const toml::source_region& source) {
    return "settings file " + file + ", line " + std::to_string(source.begin.line) + ": ";
}

// Fills `given` with checked values and applies none of them, so that the command line can still
// replace them. The first bad setting ends the reading with a UsageError that names its line.
void readSettingsFile(const std::string& file, std::map<std::string_view, Given>& given) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw UsageError("cannot read the settings file " + file);
    std::stringstream text;
    text << in.rdbuf();
    toml::table settings;
    try {
        settings = toml::parse(text.str(), file);
    } catch (const toml::parse_error& e) {
        throw UsageError(at(file, e.source()) + std::string(e.description()));
    }
    for (auto&& [key, node] : settings) {
        const std::string where = at(file, node.source());
        const Option* o = find(key.str());
        // An option meant for the command line alone, such as `settings`, is refused here like an
        // unknown name, so one settings file cannot name another.
        if (!o || o->commandLineOnly) {
            // Catches a secret written straight into the file: `token` is no option, but
            // `token-file` is one of kind SecretFile, so the message points there instead of
            // calling the setting unknown.
            const Option* secret = find(std::string(key.str()) + "-file");
            if (secret && secret->kind == Kind::SecretFile)
                throw UsageError(where +
                                 "a secret does not stand in the settings file; name the file that holds it with " +
                                 std::string(secret->name));
            throw UsageError(where + "unknown setting " + std::string(key.str()));
        }
        try {
            // The map key is a view, so it must be the table's own name: `key` belongs to
            // `settings`, which is gone when this function returns.
            given.insert_or_assign(o->name, Given{fromNode(*o, node), where});
        } catch (const UsageError& e) {
            throw UsageError(where + e.what());
        }
    }
}

}  // namespace

// Collects values in two maps, lays the command line over the settings file, then applies the
// result in the order of the table, not in the order the options were given. The environment comes
// last, for options neither source gave.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::function<const char*(const char*)>& getenv) {
    std::string addUser;
    std::size_t first = 0;
    if (!args.empty() && args[0] == "add-user") {
        if (args.size() < 2 || args[1].rfind("--", 0) == 0) throw UsageError("add-user needs the new user's name");
        addUser = args[1];
        first = 2;
    }
    std::map<std::string_view, Given> fromCommandLine;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An argument without leading dashes is refused too, so a switch cannot be followed by a
        // value: in `--quiet false` the word "false" is an unknown option.
        const Option* o = arg.rfind("--", 0) == 0 ? find(std::string_view(arg).substr(2)) : nullptr;
        if (!o) throw UsageError("unknown option " + arg);
        if (o->kind == Kind::Switch) {
            fromCommandLine.insert_or_assign(o->name, Given{true, ""});
            continue;
        }
        if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
        // The next argument is taken as the value whatever it looks like, even with leading
        // dashes. An option given twice keeps its last value.
        fromCommandLine.insert_or_assign(o->name, Given{fromText(*o, args[++i]), ""});
    }

    std::map<std::string_view, Given> given;
    if (auto s = fromCommandLine.find("settings"); s != fromCommandLine.end())
        readSettingsFile(std::get<std::string>(s->second.value), given);
    // Must follow the reading of the settings file, because the values are moved out here, the
    // file's path among them.
    for (auto& [name, value] : fromCommandLine) given.insert_or_assign(name, std::move(value));

    Pending pending;
    // The HTTP options start with port 0, which means any free port, so the server's documented
    // default is set before a row can override it.
    pending.result.config.http.port = 8080;
    for (const Option& o : optionTable()) {
        if (auto g = given.find(o.name); g != given.end()) {
            pending.given.insert(o.name);
            try {
                // A secret file is opened only now, so a path from the settings file that the
                // command line has replaced is never read. An unreadable file is reported with the
                // origin of its path.
                o.apply(pending, o.kind == Kind::SecretFile
                                     ? Value(firstLineOf(std::get<std::string>(g->second.value), o.holds))
                                     : g->second.value);
            } catch (const UsageError& e) {
                throw UsageError(g->second.where + e.what());
            }
        } else if (!o.environment.empty()) {
            // The variable holds the value itself, for a secret the secret and not a path. It
            // skips fromText and arrives as a string, so a row with `environment` needs an `apply`
            // that reads text. It is also not entered in `pending.given`, which matters to finish.
            if (const char* value = getenv(std::string(o.environment).c_str())) o.apply(pending, std::string(value));
        }
    }
    finish(pending);
    pending.result.addUser = std::move(addUser);
    if (!pending.result.addUser.empty() && pending.result.config.usersFile.empty())
        throw UsageError("add-user needs --users-file FILE, the file the user is added to");
    return pending.result;
}

std::string usage() {
    constexpr std::size_t helpColumn = 27;
    std::string text =
        "usage: zta-server [options]\n"
        "       zta-server add-user NAME --users-file FILE   adds a user and prints its token once\n\n";
    for (const Option& o : optionTable()) {
        std::string head = "  " + dashed(o) + (o.argument.empty() ? "" : " " + std::string(o.argument));
        std::string help(o.help);
        if (!o.environment.empty()) help += "; also " + std::string(o.environment);
        text += head;
        std::size_t column = head.size();
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);) {
            // At least two spaces must separate the head from its help. "  --port N" is 10
            // characters and gets 17 spaces, but "  --smtp-password-file FILE" is 27, so its help
            // starts on the next line. Further lines of help start at column 0 and are padded in
            // full.
            if (column + 1 >= helpColumn) {
                text += '\n';
                column = 0;
            }
            text += std::string(helpColumn - column, ' ') + line + '\n';
            column = 0;
        }
    }
    return text;
}

}  // namespace server::app
