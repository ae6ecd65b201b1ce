#pragma once
// Shared test scaffolding: building a form's controls and recording the events they fire.
#include <string>
#include <vector>

#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/testing/ScriptedDialogs.h"

namespace vcl::test {

// A control named and placed as a form's layout does it.
template <class T>
T* make(Form& form, WinControl* parent, const std::string& name) {
    auto* control = new T(&form);
    control->setName(name);
    control->setParent(parent ? parent : &form);
    return control;
}

// Records "<name>.enter", "<name>.exit", "<name>.change" ... in the order they happen.
struct EventLog {
    std::vector<std::string> entries;

    NotifyEvent record(const std::string& what) {
        return [this, what](Component* sender) { entries.push_back(sender->name() + "." + what); };
    }
    void watchFocus(WinControl& control) {
        control.onEnter = record("enter");
        control.onExit = record("exit");
    }
    std::vector<std::string> take() { return std::exchange(entries, {}); }
};

// The scripted dialog service set on the application for the test's duration.
struct WithScriptedDialogs {
    ScriptedDialogs dialogs;
    WithScriptedDialogs() { application().setDialogs(&dialogs); }
    ~WithScriptedDialogs() { application().setDialogs(nullptr); }
};

}  // namespace vcl::test
