#pragma once
// The screen as a user has it: the real application server on a loopback port over a fresh
// SQLite database with the demo data, the host's settings and data module pointing at them, and
// zta-host's main window (offscreen) with the screen package opened through its menu command.
#include <filesystem>
#include <memory>
#include <string>

#include <soci/soci.h>

#include <QMdiArea>
#include <QTemporaryDir>

#include "app/Application.h"
#include "HostWindow.h"

namespace vcl {
class Control;
class Form;
}  // namespace vcl

class HostedScreen {
public:
    HostedScreen();
    ~HostedScreen();

    qthost::HostWindow& host() { return *window_; }
    vcl::Form& form() const;
    vcl::Control& control(const std::string& name) const;
    QWidget* widget(const std::string& name) const;
    template <class W>
    W* widgetAs(const std::string& name) const {
        return qobject_cast<W*>(widget(name));
    }
    // The server goes away: calls from now on fail.
    void stopServer() { server_->stop(); }
    // A session on the screen's database, to read back what was saved.
    soci::session& database();

private:
    QTemporaryDir folder_;
    std::string connection_;
    std::unique_ptr<server::app::Application> server_;
    std::unique_ptr<qthost::HostWindow> window_;
    std::unique_ptr<soci::session> session_;
};
