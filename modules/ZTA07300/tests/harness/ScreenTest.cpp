/*
 * Builds a running environment around each test: one database shared by the fixture's session, the
 * application server and the host's data module, with the host settings pointing at the server's
 * port. Setup goes from the database outwards to the dialogs, and teardown goes the other way. In
 * between, a test opens the form, acts on it through a driver that follows the current form, and
 * reads the results from datasets, dialogs or the database.
 */
#include "harness/ScreenTest.h"

#include <chrono>
#include <thread>

#include "cli_ZTA07300.h"
#include "host/Settings.h"
#include "host/data/DataModule.h"
#include "harness/Fixture.h"
#include "vcl/Application.h"
#include "vcl/data/ClientDataSet.h"

namespace zta07300::testing {

ScreenTest::ScreenTest() {
    session_ = testDatabase_.open();
    server::app::Config config;
    config.database = testDatabase_.connection();
    config.logCalls = false;
    server_ = std::make_unique<server::app::Application>(config);
    insertFixture(*session_);

    host::Settings& settings = host::hostSettings();
    settings.branch = "0001";
    settings.serverHost = "127.0.0.1";
    settings.serverPort = server_->port();
    settings.database = testDatabase_.connection();
    host::openDtmDBGeral(settings.database);
    vcl::application().setDialogs(&dialogs);
}

ScreenTest::~ScreenTest() {
    // The driver goes first because it was built on the form, and the form goes while the dialogs,
    // data module and servers still exist. The scripted server goes before the real one it
    // forwards to.
    driver_.reset();
    delete frmParamZTA();
    vcl::application().setDialogs(nullptr);
    host::closeDtmDBGeral();
    scripted_.reset();
    server_->stop();
}

TfrmParamZTA& ScreenTest::openScreen() {
    package_.IniProc();
    return form();
}

TfrmParamZTA& ScreenTest::form() const {
    if (!frmParamZTA()) throw std::logic_error("the screen is not open");
    return *frmParamZTA();
}

vcl::testing::FormDriver& ScreenTest::user() {
    // A form opened after a close is another object, so the driver is rebuilt when the current
    // form is not the one it was built for. With no screen open, form() throws here.
    if (!driver_ || driven_ != frmParamZTA()) {
        driver_.reset();
        driver_ = std::make_unique<vcl::testing::FormDriver>(form(), dialogs);
        driven_ = frmParamZTA();
    }
    return *driver_;
}

void ScreenTest::chooseBranch(const std::string& code) {
    user().fill("medFilial", code);
    user().pressTab();
}

std::string ScreenTest::storedControl(const std::string& field, const std::string& branch) {
    std::string value;
    soci::indicator indicator = soci::i_ok;
    database() << "SELECT " + field + " FROM CONTROLECQ WHERE CDFILIAL = :b", soci::use(branch),
        soci::into(value, indicator);
    if (!database().got_data()) return "<none>";
    return indicator == soci::i_null ? "<null>" : value;
}

void ScreenTest::closeScreen() {
    user().closeForm();
    driver_.reset();
    driven_ = nullptr;
}

ScriptedServer& ScreenTest::scriptServer() {
    if (!scripted_) {
        scripted_ = std::make_unique<ScriptedServer>(server_->port());
        host::hostSettings().serverPort = scripted_->port();
    }
    return *scripted_;
}

std::vector<std::string> column(vcl::ClientDataSet& dataSet, const char* field) {
    std::vector<std::string> values;
    if (!dataSet.active()) return values;
    // The walk moves the dataset's own cursor, so the row is remembered and restored. An inactive
    // dataset gives the same empty list as one without rows.
    const int current = dataSet.recNo();
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) values.push_back(dataSet.fieldByName(field).asString());
    if (current > 0) dataSet.setRecNo(current);
    return values;
}

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<std::string> messages(const vcl::ScriptedDialogs& dialogs) { return dialogs.messagesShown(); }

}  // namespace zta07300::testing
