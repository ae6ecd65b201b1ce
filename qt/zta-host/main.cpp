// zta-host: the host application. Reads the host's settings (a settings file and options), opens
// the database, shows the main window and, with --open, opens the screen package at once.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include <host/Settings.h>
#include <host/data/DataModule.h>
#include <qtdialogs/QtTranslation.h>
#include <qtws/Conversions.h>

#include "Glyphs.h"
#include "HostScript.h"
#include "HostWindow.h"

namespace {

// The screen package installed beside zta-host (its path relative to the executable's folder), else
// the one built beside it.
std::string defaultPackage() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = (executable.parent_path() / ZTA_INSTALLED_PACKAGE).lexically_normal();
        if (std::filesystem::exists(installed, error)) return installed.string();
    }
    return ZTA_BUILT_PACKAGE;
}

// The defaults it names are the settings' own.
std::string usage() {
    const host::Settings defaults;
    return R"(usage: zta-host [options]

  --settings=FILE       settings file of "key = value" lines (keys below, with underscores)
  --branch=CODE         the user's current branch
  --server-host=HOST    the application server (default )" +
           defaults.serverHost + R"()
  --server-port=PORT    its port (default )" +
           std::to_string(defaults.serverPort) + R"()
  --access-token-file=FILE
                        the file of the user's access token, sent with every remote call
                        (or ZTA_ACCESS_TOKEN; never the token itself on the command line)
  --report-dir=DIR      the report directory
  --database=TEXT       the database connection, e.g. sqlite:data/demo.db
  --report-designer=CMD the report designer's command line (default: the host's own window)
  --package=FILE        the screen package (default: the one installed or built with zta-host)
  --open                opens the screen at start
  --script=FILE         drives the window with the commands of FILE, then exits; with --open
                        the screen is opened first
  --help
)";
}

struct Options {
    std::string package = defaultPackage();
    bool open = false;
    std::string script;
};

Options readOptions(const std::vector<std::string>& args) {
    Options options;
    for (const std::string& arg : args) {
        if (arg.rfind("--package=", 0) == 0)
            options.package = arg.substr(10);
        else if (arg == "--open")
            options.open = true;
        else if (arg.rfind("--script=", 0) == 0)
            options.script = arg.substr(9);
        else
            throw host::SettingsError("unknown option " + arg);
    }
    if (options.package.empty()) throw host::SettingsError("no screen package: give --package=FILE");
    return options;
}

std::vector<std::string> readLines(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw host::SettingsError("cannot read the script " + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Without a display Qt could only abort: say so, and how to run anyway.
bool displayAvailable() {
    const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help") {
            std::cout << usage();
            return 0;
        }
    if (!displayAvailable()) {
        std::cerr << "zta-host: there is no display (DISPLAY is not set).\n"
                     "Run it under a virtual display, e.g. xvfb-run -a zta-host ..., or with "
                     "QT_QPA_PLATFORM=offscreen for a window nobody sees.\n";
        return 3;
    }
    qtdialogs::useBrazilianLocale();
    QApplication app(argc, argv);
    qtdialogs::translateQt(app);  // Qt's own texts in Portuguese where Qt's translation is installed
    QApplication::setWindowIcon(qthost::applicationIcon());
    QApplication::setFont(qtws::toQFont(vcl::Font{}));  // the host's menus and dialogs in the form font
    std::vector<std::string> args;
    for (const QString& arg : app.arguments().mid(1)) args.push_back(arg.toStdString());

    Options options;
    std::vector<std::string> script;
    try {
        options = readOptions(host::applyOptions(host::hostSettings(), args));
        if (!options.script.empty()) script = readLines(options.script);
        host::openDtmDBGeral(host::hostSettings().database);
    } catch (const std::exception& error) {
        std::cerr << "zta-host: " << error.what() << "\n" << usage();
        return 2;
    }

    qthost::HostWindow window(options.package);
    window.show();
    if (!options.script.empty()) {
        // The script opens the screen itself, so that it can answer what the opening shows.
        if (options.open) script.insert(script.begin(), "open");
        auto* driver = new qthost::HostScript(window, script);
        driver->start([driver](int code) {
            if (code != 0) std::cerr << "zta-host: script failed: " << driver->failure().toStdString() << "\n";
            QCoreApplication::exit(code);
        });
    } else if (options.open) {
        QTimer::singleShot(0, &window, &qthost::HostWindow::openScreen);
    }
    const int code = app.exec();
    host::closeDtmDBGeral();
    return code;
}
