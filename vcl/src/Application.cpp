/*
 * Runs what a user does inside one guard: runUserAction counts the nesting, calls the action and
 * passes whatever it throws to handleException, which shows it through the dialog service. Forms
 * released meanwhile wait in released_ and are deleted when the outermost action ends, so a
 * handler can release the form it is running on.
 */
#include "vcl/Application.h"

#include <algorithm>
#include <stdexcept>

#include "vcl/DialogService.h"
#include "vcl/Exceptions.h"
#include "vcl/Form.h"
#include "vcl/Texts.h"

namespace vcl {

Application::Application() = default;

Application::~Application() {
    released_.clear();  // owned forms go with destroyComponents below
    destroyComponents();
}

DialogService& Application::dialogs() const {
    if (!dialogs_) throw std::logic_error("No dialog service is set on the application");
    return *dialogs_;
}

// Call it only while an exception is being handled: the bare throw raises that exception again to
// sort it by type, and with none in flight it ends the program.
void Application::handleException(Component*) {
    try {
        throw;
    } catch (const EAbort&) {
        // the silent abort: the action simply ends
    } catch (const std::exception& error) {
        dialogs().showException(error);
    } catch (...) {
        dialogs().showError(std::string(libText(LibText::UnknownError)));
    }
}

void Application::runCreate(Form& form) {
    runUserAction(&form, [&form] { form.create(); });
}

void Application::releaseForm(Form* form) {
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
    if (actionDepth_ == 0) freeReleasedForms();
}

void Application::forgetReleasedForm(Form* form) { std::erase(released_, form); }

void Application::freeReleasedForms() {
    while (!released_.empty()) delete released_.back();  // ~Form takes it off the list
}

void Screen::setCursor(Cursor cursor) { setProperty(cursor_, cursor, Property::Cursor); }

Application& application() {
    static Application instance;
    return instance;
}

Screen& screen() {
    static Screen instance;
    return instance;
}

void runUserAction(Component* sender, const std::function<void()>& action) {
    Application& app = application();
    // Declared before the try block, so its destructor runs after the catch: error dialogs come
    // first, and only then are released forms deleted.
    struct Depth {
        Application& app;
        explicit Depth(Application& a) : app(a) { ++app.actionDepth_; }
        ~Depth() {
            if (--app.actionDepth_ == 0) app.freeReleasedForms();
        }
    } depth(app);
    try {
        action();
    } catch (...) {
        app.handleException(sender);
    }
}

}  // namespace vcl
