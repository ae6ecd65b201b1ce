#pragma once
// The base of the screen's behaviour tests: a fresh SQLite database with the fixture, the real
// application server on a loopback port, the host's settings and data module pointing at them, and
// the scripted dialogs on the application. The package is loaded as the host loads it, and the
// screen is opened through its IniProc and reached through its exported state.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "host/Package.h"
#include "harness/ScriptedServer.h"
#include "support/TestDatabase.h"
#include "vcl/testing/FormDriver.h"
#include "vcl/testing/ScriptedDialogs.h"

class TfrmParamZTA;

namespace vcl {
class ClientDataSet;
}

namespace zta07300::testing {

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest();
    ~ScreenTest() override;

    // IniProc, then the one form.
    TfrmParamZTA& openScreen();
    TfrmParamZTA& form() const;
    // The package's exported state.
    TfrmParamZTA* frmParamZTA() const { return package_.state<TfrmParamZTA*>("frmParamZTA"); }
    bool boIdCriado() const { return package_.state<bool>("boIdCriado"); }
    vcl::testing::FormDriver& user();
    // The user types the branch code over the branch field and leaves it, which loads the branch.
    void chooseBranch(const std::string& code);
    // A field of the branch's control record as the database holds it; "<null>" for null, "<none>"
    // when the branch has no record.
    std::string storedControl(const std::string& field, const std::string& branch = "0001");
    // The user closes the screen's window.
    void closeScreen();
    // Puts a scripted server in front of the real one; the screen opened next connects to it.
    ScriptedServer& scriptServer();
    // A session on the screen's database, for setting up or reading back data.
    soci::session& database() { return *session_; }
    server::app::Application& realServer() { return *server_; }

    vcl::ScriptedDialogs dialogs;

private:
    host::Package package_{ZTA07300_PACKAGE};
    server::testing::TestDatabase testDatabase_{db::Kind::SQLite};
    std::unique_ptr<soci::session> session_;
    std::unique_ptr<server::app::Application> server_;
    std::unique_ptr<ScriptedServer> scripted_;
    std::unique_ptr<vcl::testing::FormDriver> driver_;
    const TfrmParamZTA* driven_ = nullptr;
};

// The values of a field over all rows of a dataset, in order.
std::vector<std::string> column(vcl::ClientDataSet& dataSet, const char* field);
// Waits up to two seconds for the condition to hold.
bool eventually(const std::function<bool()>& condition);
// Texts of the message boxes and errors shown, in order.
std::vector<std::string> messages(const vcl::ScriptedDialogs& dialogs);

}  // namespace zta07300::testing
