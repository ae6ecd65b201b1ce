#pragma once
// Installs a fresh headless dialog service on the application for each test.
#include <gtest/gtest.h>

#include "vcl/Application.h"
#include "vcl/testing/ScriptedDialogs.h"

namespace host::testing {

class WithScriptedDialogs : public ::testing::Test {
protected:
    void SetUp() override { vcl::application().setDialogs(&dialogs); }
    void TearDown() override { vcl::application().setDialogs(nullptr); }

    // Kinds of the dialogs shown so far, in order.
    std::vector<vcl::ShownDialog::Kind> kindsShown() const {
        std::vector<vcl::ShownDialog::Kind> kinds;
        for (const auto& d : dialogs.shown()) kinds.push_back(d.kind);
        return kinds;
    }

    vcl::ScriptedDialogs dialogs;
};

}  // namespace host::testing
