#pragma once
// The table of zta-server's options: one row per option, read by the command line, the settings
// file and --help alike.

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/Options.h"

namespace server::app {

enum class Kind {
    Switch,      // --quiet; true or false in the settings file
    Number,      // a whole number from `low` to `high`
    Text,        // any text
    Choice,      // one of the words of `argument`, written "a|b"
    SecretFile,  // a file whose first line is a secret; the option applies the secret, not the path
};

using Value = std::variant<bool, long, std::string>;

// What the options fill; `finish` checks the options that only make sense together.
struct Pending {
    CommandLine result;
    std::set<std::string_view> given;  // names of the options the command line or settings file gave
    warnings::SmtpRelay smtp;          // taken when the URL is given
};

struct Option {
    std::string_view name;  // --name on the command line, name = ... in the settings file
    Kind kind;
    std::string_view argument;  // what --help shows after the name; empty for a switch
    std::string_view help;      // lines of --help, joined by '\n'
    void (*apply)(Pending&, const Value&);
    long low = 0, high = 0;             // a number's range
    std::string_view environment = {};  // variable that stands in when the option is not given
    std::string_view holds = {};        // what a secret file holds, for messages: "token"
    bool commandLineOnly = false;       // --help, --settings
};

std::span<const Option> optionTable();
void finish(Pending& pending);

}  // namespace server::app
