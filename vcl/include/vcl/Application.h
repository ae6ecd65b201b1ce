#pragma once
// The application object and the screen, and the wrapper every user action runs in.
//
// runUserAction runs one user action (a key, a click, a focus move ...); any exception that
// leaves it goes to Application::handleException, as the original platform's message loop does.
// Forms released during the action are freed once the outermost action ends.
#include <functional>
#include <string>
#include <vector>

#include "vcl/Clipboard.h"
#include "vcl/Component.h"
#include "vcl/Graphics.h"

namespace vcl {

class DialogService;
class Form;

class Application : public Component {
public:
    Application();
    ~Application() override;

    // The one dialog service (not owned). dialogs() throws std::logic_error when none is set.
    void setDialogs(DialogService* dialogs) { dialogs_ = dialogs; }
    DialogService* dialogsOrNull() const { return dialogs_; }
    DialogService& dialogs() const;

    // The clipboard the edits cut, copy and paste with: the one set (not owned), else the
    // application's own in memory; null sets the own one back.
    void setClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
    Clipboard& clipboard() { return clipboard_ ? *clipboard_ : ownClipboard_; }

    // Call inside a catch block: EAbort shows nothing, anything else goes to the dialog
    // service's error display.
    void handleException(Component* sender);

    // Creates a form owned by the application and runs its OnCreate (an exception there is
    // handled as in a user action: the form is still created). T is built as T(owner). Listeners
    // of the application then hear Items: a widget set mirrors the new form.
    template <class T>
    T* createForm() {
        T* form = new T(this);
        runCreate(*form);
        notify(Property::Items);
        return form;
    }
    // Frees the form once the running user action ends (at once when none runs).
    void releaseForm(Form* form);
    // A released form destroyed by other means is taken off the list.
    void forgetReleasedForm(Form* form);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

private:
    friend void runUserAction(Component* sender, const std::function<void()>& action);
    void runCreate(Form& form);
    void freeReleasedForms();

    DialogService* dialogs_ = nullptr;
    Clipboard* clipboard_ = nullptr;
    Clipboard ownClipboard_;
    std::vector<Form*> released_;
    int actionDepth_ = 0;
    std::string title_;
};

// The screen: the mouse cursor shown over every window.
class Screen : public Component {
public:
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor);

private:
    Cursor cursor_ = Cursor::Default;
};

Application& application();
Screen& screen();

void runUserAction(Component* sender, const std::function<void()>& action);

}  // namespace vcl
