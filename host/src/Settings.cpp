/*
 * Fills the host's settings from the environment, settings files and command-line options. All
 * named settings go through one table that pairs a key with the function that checks and stores
 * its value, so files and options obey the same rules. Files and options are applied to a copy
 * that replaces the caller's settings only when everything succeeded. Errors travel as
 * SettingsError and gain the file and line, or the option, on their way out.
 */
#include "host/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "db/Database.h"

namespace host {

namespace {

std::string_view trim(std::string_view text) {
    // The line feed is not listed because std::getline already removes it; the carriage return is,
    // so files with Windows line ends read the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool isBranchCode(std::string_view code) {
    // An empty code passes too: all_of holds for no characters, so "branch =" clears the branch.
    return code.size() <= 4 &&
           std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

int parsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars stops at the first character that is not a digit, so the end is compared as well:
    // "80x" parses as 80 but leaves "x" and is refused. An empty text fails with an error code.
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        throw SettingsError("server_port must be a number from 1 to 65535, not \"" + std::string(text) + "\"");
    return port;
}

std::string withTrailingSlash(std::string_view dir) {
    std::string out(dir);
    // An empty directory stays empty, since adding a slash would turn it into the root directory;
    // "reports" becomes "reports/".
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

// The first line of the token file, without the line's end; "~/" starts in the user's home, so that
// one settings file serves every user of a desktop.
void readAccessToken(Settings& settings, std::string_view file) {
    const char* home = std::getenv("HOME");
    // Only the "~" is dropped from the path, so the slash after it joins the home directory to the
    // rest. Without HOME the path is used as written.
    std::ifstream in{file.starts_with("~/") && home ? std::string(home) + std::string(file.substr(1))
                                                    : std::string(file)};
    if (!in) throw SettingsError("access_token_file: cannot read " + std::string(file));
    std::string line;
    std::getline(in, line);
    const std::string_view token = trim(line);
    // Only the first line counts, so a file that begins with a blank line is refused even if a
    // token follows.
    if (token.empty()) throw SettingsError("access_token_file: " + std::string(file) + " holds no token");
    settings.accessToken = token;
}

void setDatabase(Settings& settings, std::string_view value) {
    try {
        // Parsed only for the check, and the result is dropped: a malformed target is reported
        // while the settings are read, not later when the database is opened. The error is changed
        // to SettingsError because the callers add the file and line, or the option, to that type
        // only.
        db::parseTarget(value);
    } catch (const db::DatabaseError& e) {
        throw SettingsError(std::string("database: ") + e.what());
    }
    settings.database = value;
}

struct Key {
    std::string_view name;
    void (*apply)(Settings&, std::string_view);
};

// Keys are spelled with underscores; applyOptions turns the dashes of an option into underscores
// before it looks here. The access_token entry exists to be refused with an explanation: without
// it, such an option would pass as an unknown argument and be handed back to the caller.
constexpr Key keys[] = {
    {"branch",
     [](Settings& s, std::string_view v) {
         if (!isBranchCode(v))
             throw SettingsError("branch must be up to 4 letters or digits, not \"" + std::string(v) + "\"");
         s.branch = v;
     }},
    {"server_host",
     [](Settings& s, std::string_view v) {
         if (v.empty()) throw SettingsError("server_host must not be empty");
         s.serverHost = v;
     }},
    {"server_port", [](Settings& s, std::string_view v) { s.serverPort = parsePort(v); }},
    {"server_tls",
     [](Settings& s, std::string_view v) {
         if (v != "on" && v != "off")
             throw SettingsError("server_tls must be on or off, not \"" + std::string(v) + "\"");
         s.serverTls = v == "on";
     }},
    {"server_ca_file", [](Settings& s, std::string_view v) { s.serverCaFile = v; }},
    {"access_token_file", readAccessToken},
    {"access_token",
     [](Settings&, std::string_view) {
         throw SettingsError(
             "the access token is never written in the settings or on the command line, where "
             "others can read it: name the file that holds it with access_token_file, or set " +
             std::string(accessTokenVariable));
     }},
    {"report_dir", [](Settings& s, std::string_view v) { s.reportDir = withTrailingSlash(v); }},
    {"database", setDatabase},
    {"report_designer", [](Settings& s, std::string_view v) { s.reportDesigner = v; }},
};

const Key* findKey(std::string_view name) {
    for (const auto& key : keys)
        if (key.name == name) return &key;
    return nullptr;
}

}  // namespace

void applySetting(Settings& settings, std::string_view key, std::string_view value) {
    const Key* known = findKey(key);
    if (!known) throw SettingsError("unknown setting \"" + std::string(key) + "\"");
    known->apply(settings, value);
}

void readSettingsFile(Settings& settings, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SettingsError("cannot read the host settings file " + file.string());
    // Work on a copy, so that an error on a later line leaves the caller's settings as they were.
    Settings read = settings;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trim(line);
        // A "#" starts a comment only as the first character of a line; after a value it belongs
        // to the value.
        if (text.empty() || text.front() == '#') continue;
        const auto equals = text.find('=');
        try {
            if (equals == std::string_view::npos) throw SettingsError("expected \"key = value\"");
            // The split is at the first "=", so a value may itself contain more of them.
            applySetting(read, trim(text.substr(0, equals)), trim(text.substr(equals + 1)));
        } catch (const SettingsError& e) {
            throw SettingsError(file.string() + ", line " + std::to_string(number) + ": " + e.what());
        }
    }
    settings = std::move(read);
}

// Later sources override earlier ones: the environment's token, then the settings files in their
// order, then the other options. The files get a pass of their own, so an option wins even when it
// stands before the --settings argument. Arguments that match no setting are returned in their
// order for the caller to interpret.
std::vector<std::string> applyOptions(Settings& settings, const std::vector<std::string>& args) {
    static constexpr std::string_view settingsOption = "--settings=";
    Settings applied = settings;
    if (const char* token = std::getenv(std::string(accessTokenVariable).c_str()); token && *token)
        applied.accessToken = token;
    for (const auto& arg : args)
        if (arg.starts_with(settingsOption)) readSettingsFile(applied, arg.substr(settingsOption.size()));

    std::vector<std::string> rest;
    for (const auto& arg : args) {
        if (arg.starts_with(settingsOption)) continue;
        const auto equals = arg.find('=');
        // For "--server-port=8080" the "=" is at 13, so 11 characters from 2 give "server-port",
        // then "server_port". Any other shape gives an empty key, which the table does not hold,
        // and the argument is passed on.
        std::string key = arg.starts_with("--") && equals != std::string::npos ? arg.substr(2, equals - 2) : "";
        std::replace(key.begin(), key.end(), '-', '_');
        if (!findKey(key)) {
            rest.push_back(arg);
            continue;
        }
        try {
            applySetting(applied, key, std::string_view(arg).substr(equals + 1));
        } catch (const SettingsError& e) {
            // The message names the option without its value.
            throw SettingsError("option " + arg.substr(0, equals) + ": " + e.what());
        }
    }
    settings = std::move(applied);
    return rest;
}

Settings& hostSettings() {
    // Created with its defaults on the first call and shared from then on; callers get a
    // reference, so a change is seen by every later reader.
    static Settings settings;
    return settings;
}

}  // namespace host
