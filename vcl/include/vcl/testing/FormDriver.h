#pragma once
// FormDriver: drives a form through the user entry points, so that a behaviour test reads like
// what a user does: type("medFilial", "01"), pressTab(), click("sbtConfirmar"), answer(mrYes),
// messagesShown(). Controls and menu items are found by name among the form's components.
// A step the user could not take (a missing name, a disabled or hidden control, typing into
// something that is not an edit) throws DriverError, so a test never passes by doing nothing.
// The driver puts its ScriptedDialogs on the application and restores the previous service
// when it goes.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/DialogService.h"
#include "vcl/testing/ScriptedDialogs.h"

namespace vcl {
class Component;
class Control;
class Form;
}  // namespace vcl

namespace vcl::testing {

struct DriverError : std::logic_error {
    using std::logic_error::logic_error;
};

class FormDriver {
public:
    FormDriver(Form& form, ScriptedDialogs& dialogs);
    ~FormDriver();
    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    Form& form() const { return form_; }
    ScriptedDialogs& dialogs() const { return dialogs_; }
    // The form's component of that name and type.
    template <class T>
    T& get(std::string_view name) const {
        auto* typed = dynamic_cast<T*>(&component(name));
        if (!typed) throw DriverError(std::string(name) + " is not of the expected kind");
        return *typed;
    }
    Component& component(std::string_view name) const;

    // Types the characters one by one into the edit (focusing it as a click does when needed).
    void type(std::string_view name, std::string_view text);
    void typeKey(std::string_view name, char32_t key);
    // Selects the whole text and types over it.
    void fill(std::string_view name, std::string_view text);
    // Selects the whole text and deletes it.
    void clear(std::string_view name);
    void pressTab();
    void pressShiftTab();
    // A control or a menu item.
    void click(std::string_view name);
    // A click into a windowed control that only moves the focus.
    void focus(std::string_view name);
    void selectPage(std::string_view tabSheetName);
    void closeForm();

    // Name of the control holding the focus ("" for none).
    std::string focused() const;
    // Whether a user could click or type into the control now.
    bool usable(std::string_view name) const;

    void answer(ModalResult result) { dialogs_.answer(result); }
    void answerFile(std::string fileName) { dialogs_.answerFile(std::move(fileName)); }
    void cancelFile() { dialogs_.cancelFile(); }
    void chooseRow(int recNo) { dialogs_.chooseRow(recNo); }
    void cancelSearch() { dialogs_.cancelSearch(); }
    void findValue(std::string field, std::string value) { dialogs_.findValue(std::move(field), std::move(value)); }
    std::vector<std::string> messagesShown() const { return dialogs_.messagesShown(); }
    void clearMessages() { dialogs_.clearShown(); }

private:
    Control& usableControl(std::string_view name) const;
    void afterStep() const;

    Form& form_;
    ScriptedDialogs& dialogs_;
    DialogService* previousDialogs_;
};

}  // namespace vcl::testing
