#pragma once
// The host's settings, kept in one place: a settings file of "key = value" lines and command-line
// options that override it. Packages read them through the Orvane helpers and the host's components.
//
//   branch          the user's current branch (up to 4 letters or digits)
//   server_host     the application server's address            (default 127.0.0.1)
//   server_port     its port                                      (default 8080)
//   server_tls      "on": calls go over HTTPS, the server's certificate checked (default "off")
//   server_ca_file  the certificate authority (PEM) the server's certificate must come from;
//                   empty: the system's store
//   access_token_file  a file whose first line is the user's access token, sent with every remote
//                   call ("~/" is the user's home); or the environment's ZTA_ACCESS_TOKEN. Never
//                   sent over plain HTTP to an address other than loopback. The token itself is
//                   refused in the file and on the command line, where others can read it.
//   report_dir      the report directory; kept with a trailing "/"
//   database        the database connection text (see db/Database.h; default sqlite:data/zta.db)
//   report_designer the report designer's command line; empty: the host's own window
//
// Options: --settings=FILE and --<key>=VALUE with dashes for underscores (--server-port=8080).
// Options win over the settings file, and the file over the environment.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr std::string_view accessTokenVariable = "ZTA_ACCESS_TOKEN";

struct Settings {
    std::string branch;
    std::string serverHost = "127.0.0.1";
    int serverPort = 8080;
    bool serverTls = false;
    std::string serverCaFile;
    std::string accessToken;  // sent with every remote call when not empty
    std::string reportDir;
    std::string database = "sqlite:data/zta.db";
    std::string reportDesigner;
};

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sets one setting by its key from text, checking the value; throws SettingsError.
void applySetting(Settings& settings, std::string_view key, std::string_view value);

// Reads a settings file over `settings`: blank lines and lines starting with "#" are skipped.
// An unknown key or a bad value names the file and line; nothing is changed then.
void readSettingsFile(Settings& settings, const std::filesystem::path& file);

// Applies ZTA_ACCESS_TOKEN from the environment, then the options the host knows (reading
// --settings=FILE first, whatever its position), and returns the arguments left for the
// application, in order. `args` excludes the program name.
std::vector<std::string> applyOptions(Settings& settings, const std::vector<std::string>& args);

// The host's one set of settings, filled at start and read by everything the host loads.
Settings& hostSettings();

}  // namespace host
