/*
 * Builds a running screen for a test in a fixed order: a server over a seeded database in a
 * temporary folder, then the host settings and data module that point at it, then the window that
 * opens the screen. The accessors search for the visible form on each call and keep no pointer, so
 * they also work after a screen was closed and opened again. Teardown starts with the window and
 * ends with the server.
 */
#include "HostedScreen.h"

#include <stdexcept>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <db/Database.h>
#include <host/Settings.h>
#include <host/data/DataModule.h>
#include <qtws/WidgetSet.h>
#include <vcl/Application.h>
#include <vcl/Form.h>

HostedScreen::HostedScreen() : connection_("sqlite:" + folder_.filePath("demo.db").toStdString()) {
    server::app::Config config;
    config.database = connection_;
    config.seedDemo = true;
    config.logCalls = false;
    server_ = std::make_unique<server::app::Application>(config);

    host::Settings& settings = host::hostSettings();
    settings.branch = "0001";
    settings.serverHost = "127.0.0.1";
    settings.serverPort = server_->port();
    settings.database = connection_;
    host::openDtmDBGeral(connection_);

    window_ = std::make_unique<qthost::HostWindow>(ZTA_SCREEN_PACKAGE);
    window_->show();
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window_.get());
    // Opening shows no message: one that comes up fails the test instead of waiting for a user.
    QTimer unexpected;
    // A modal box runs its own event loop inside openScreen, so a timer firing in that loop is
    // what can reach and close it. The timer is local: boxes that come up after the constructor
    // are left to the test.
    QObject::connect(&unexpected, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "the screen opened with a message: "
                          << (box ? box->text() : modal->windowTitle()).toStdString();
            modal->close();
        }
    });
    unexpected.start(50);
    window_->openScreen();
}

HostedScreen::~HostedScreen() {
    window_.reset();  // frees the screen's form before the package goes
    host::closeDtmDBGeral();
    server_->stop();
}

vcl::Form& HostedScreen::form() const {
    // Hidden forms are passed over; the first visible one is returned.
    for (vcl::Component* component : vcl::application().components())
        if (auto* f = dynamic_cast<vcl::Form*>(component); f && f->visible()) return *f;
    throw std::logic_error("the screen is not open");
}

vcl::Control& HostedScreen::control(const std::string& name) const {
    auto* found = form().find<vcl::Control>(name);
    if (!found) throw std::logic_error("the screen has no control " + name);
    return *found;
}

QWidget* HostedScreen::widget(const std::string& name) const { return window_->widgets().widgetOf(&control(name)); }

soci::session& HostedScreen::database() {
    // Opened at the first call and kept for the later ones.
    if (!session_) session_ = db::open(connection_);
    return *session_;
}
