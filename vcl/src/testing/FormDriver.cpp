/*
 * Drives a form in tests by component name, doing what a user could do. Typing, focusing and
 * clicking a control go through usableControl(), which refuses anything hidden or disabled, and
 * then call the matching user method. Each step ends in afterStep(), which turns a failure noted
 * by the scripted dialogs into a DriverError. The driver's dialogs replace the application's for
 * as long as it lives.
 */
#include "vcl/testing/FormDriver.h"

#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Menu.h"
#include "vcl/PageControl.h"

namespace vcl::testing {

FormDriver::FormDriver(Form& form, ScriptedDialogs& dialogs)
    : form_(form), dialogs_(dialogs), previousDialogs_(application().dialogsOrNull()) {
    // The earlier dialogs were saved in the initialiser list; saving them after this call would
    // keep the driver's own.
    application().setDialogs(&dialogs_);
}

// Puts back what was there before, even if that was null. Drivers that overlap must therefore end
// in reverse order of creation.
FormDriver::~FormDriver() { application().setDialogs(previousDialogs_); }

Component& FormDriver::component(std::string_view name) const {
    Component* found = form_.findComponent(name);
    if (!found) throw DriverError("The form has no component named " + std::string(name));
    return *found;
}

bool FormDriver::usable(std::string_view name) const {
    // A component that is not a control gives false, but an unknown name still throws from
    // component().
    const auto* control = dynamic_cast<const Control*>(&component(name));
    return control && form_.visible() && control->showing() && control->effectivelyEnabled();
}

Control& FormDriver::usableControl(std::string_view name) const {
    auto* control = dynamic_cast<Control*>(&component(name));
    if (!control) throw DriverError(std::string(name) + " is not a control");
    // The form is tested before the control, so a test on a form never shown is told so and does
    // not blame the control.
    if (!form_.visible()) throw DriverError("The form is not shown: a user cannot reach " + std::string(name));
    if (!control->showing()) throw DriverError(std::string(name) + " is not showing: a user cannot reach it");
    if (!control->effectivelyEnabled()) throw DriverError(std::string(name) + " is disabled: a user cannot use it");
    return *control;
}

void FormDriver::afterStep() const {
    // Looked at once the step has run, so the step's effects stand when this throws.
    if (dialogs_.failure()) throw DriverError(*dialogs_.failure());
}

void FormDriver::type(std::string_view name, std::string_view text) {
    auto* edit = dynamic_cast<Edit*>(&usableControl(name));
    if (!edit) throw DriverError(std::string(name) + " is not an edit: a user cannot type into it");
    edit->userTypeText(text);
    afterStep();
}

void FormDriver::typeKey(std::string_view name, char32_t key) {
    auto* edit = dynamic_cast<Edit*>(&usableControl(name));
    if (!edit) throw DriverError(std::string(name) + " is not an edit: a user cannot type into it");
    edit->userTypeChar(key);
    afterStep();
}

void FormDriver::fill(std::string_view name, std::string_view text) {
    // Each half checks the control and the dialogs itself, so a failure while clearing stops
    // before anything is typed.
    clear(name);
    type(name, text);
}

void FormDriver::clear(std::string_view name) {
    auto* edit = dynamic_cast<Edit*>(&usableControl(name));
    if (!edit) throw DriverError(std::string(name) + " is not an edit: a user cannot type into it");
    edit->userSelectAll();
    edit->userDelete();
    afterStep();
}

void FormDriver::pressTab() {
    form_.userTab(false);
    afterStep();
}

void FormDriver::pressShiftTab() {
    form_.userTab(true);
    afterStep();
}

void FormDriver::click(std::string_view name) {
    if (auto* item = dynamic_cast<MenuItem*>(&component(name))) {
        // Every item up the menu must be enabled and visible, since a user reaches an item only
        // through its parents. The form's own visibility is not tested on this path.
        for (const MenuItem* i = item; i; i = i->parentItem())
            if (!i->enabled() || !i->visible()) throw DriverError(std::string(name) + " is disabled or hidden");
        item->userClick();
    } else {
        usableControl(name).userClick();
    }
    afterStep();
}

void FormDriver::focus(std::string_view name) {
    auto* control = dynamic_cast<WinControl*>(&usableControl(name));
    // The cast gives null for a control that is not a WinControl, which is reported the same way
    // as one that refuses the focus.
    if (!control || !control->canFocus()) throw DriverError(std::string(name) + " cannot take the focus");
    form_.userFocus(*control);
    afterStep();
}

void FormDriver::selectPage(std::string_view tabSheetName) {
    auto& page = get<TabSheet>(tabSheetName);
    PageControl* pages = page.pageControl();
    if (!pages) throw DriverError(std::string(tabSheetName) + " is not on a page control");
    // Tests the page control rather than the sheet's own visibility, because a sheet not yet
    // selected is normally hidden and choosing it is the point of the step.
    if (!pages->showing() || !pages->effectivelyEnabled() || !page.enabled())
        throw DriverError("The tab of " + std::string(tabSheetName) + " cannot be chosen");
    pages->userSelectPage(page);
    afterStep();
}

void FormDriver::closeForm() {
    form_.userClose();
    afterStep();
}

std::string FormDriver::focused() const {
    const WinControl* active = form_.activeControl();
    // With no active control the name is empty, which a control without a name would give as well.
    return active ? active->name() : std::string();
}

}  // namespace vcl::testing
