#include "app/Options.h"

#include <fstream>
#include <sstream>

namespace server::app {

const char* const usage = R"(usage: zta-server [options]

  --listen ADDRESS         address to listen on (default 127.0.0.1)
  --port N                 port to listen on, 0 for any free one (default 8080)
  --database TEXT          sqlite:FILE (default sqlite:data/zta.db) or a PostgreSQL URL
                           postgresql://user@host:port/database
  --token-file FILE        access token required on every call; also ZTA_SERVER_TOKEN
  --smtp-url URL           SMTP relay for the expiry warnings, e.g. smtp://mail.example.com:587
  --smtp-from ADDRESS      sender of the warnings
  --smtp-user USER         login at the relay; its password in ZTA_SMTP_PASSWORD or
  --smtp-password-file FILE
  --seed-demo              load the demo data set into an empty database
  --workers N              calls served at the same time (default 8)
  --idle-timeout SECONDS   how long a kept-alive connection may wait for a call (default 600)
  --quiet                  no log line per call
  --help
)";

namespace {

std::string firstLineOf(const std::string& file, const char* what) {
    std::ifstream in(file);
    if (!in) throw UsageError(std::string("cannot read the ") + what + " file " + file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) throw UsageError(std::string("the ") + what + " file " + file + " is empty");
    return line;
}

long number(const std::string& option, const std::string& text, long low, long high) {
    std::size_t used = 0;
    long n = 0;
    try {
        n = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || n < low || n > high)
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return n;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::function<const char*(const char*)>& getenv) {
    CommandLine c;
    c.config.http.port = 8080;
    std::string smtpUrl, smtpFrom, smtpUser, smtpPasswordFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
            return args[++i];
        };
        if (option == "--listen") c.config.http.address = value();
        else if (option == "--port") c.config.http.port = static_cast<unsigned short>(number(option, value(), 0, 65535));
        else if (option == "--database") c.config.database = value();
        else if (option == "--token-file") c.config.token = firstLineOf(value(), "token");
        else if (option == "--smtp-url") smtpUrl = value();
        else if (option == "--smtp-from") smtpFrom = value();
        else if (option == "--smtp-user") smtpUser = value();
        else if (option == "--smtp-password-file") smtpPasswordFile = value();
        else if (option == "--seed-demo") c.config.seedDemo = true;
        else if (option == "--workers") c.config.http.workers = static_cast<std::size_t>(number(option, value(), 1, 256));
        else if (option == "--idle-timeout")
            c.config.http.idleTimeout = std::chrono::seconds(number(option, value(), 1, 86'400));
        else if (option == "--quiet") c.quiet = true;
        else if (option == "--help") c.help = true;
        else throw UsageError("unknown option " + option);
    }
    if (c.config.token.empty())
        if (const char* token = getenv("ZTA_SERVER_TOKEN")) c.config.token = token;
    if (!smtpUrl.empty()) {
        if (smtpFrom.empty()) throw UsageError("--smtp-url needs --smtp-from, the sender of the warnings");
        std::string password;
        if (!smtpPasswordFile.empty()) password = firstLineOf(smtpPasswordFile, "SMTP password");
        else if (const char* p = getenv("ZTA_SMTP_PASSWORD")) password = p;
        c.config.smtp = warnings::SmtpRelay{smtpUrl, smtpFrom, smtpUser, password};
    } else if (!smtpFrom.empty() || !smtpUser.empty() || !smtpPasswordFile.empty()) {
        throw UsageError("the SMTP options need --smtp-url");
    }
    return c;
}

}  // namespace server::app
