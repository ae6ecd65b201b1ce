#pragma once
// Form: a window and the owner of the focus. The active control is the one holding the focus.
// Moving the focus from A to B fires OnExit of A and of every container of A that does not
// contain B (innermost first), then OnEnter of every container of B that does not contain A
// (outermost first) and of B. A handler may move the focus itself: the move it interrupts then
// stops. A control counts as left once its exit handler starts, so an exit handler that puts the
// focus back enters it (and its containers left) again. An exception from an exit handler abandons the move (the focus stays on A); one from an
// enter handler leaves the focus on B; either way it passes to the caller.
#include <string>

#include "vcl/Keys.h"
#include "vcl/WinControl.h"

namespace vcl {

class MainMenu;
class PageControl;

enum class WindowState { Normal, Minimized, Maximized };
enum class FormStyle { Normal, MDIChild };
enum class CloseAction { None, Hide, Free, Minimize };
// How the focus move in progress was started.
enum class FocusCause { Code, Key, Click };

using CloseEvent = std::function<void(Component* sender, CloseAction& action)>;
// Asked before a form closes: clearing canClose keeps it open.
using CloseQueryEvent = std::function<void(Component* sender, bool& canClose)>;

class Form : public WinControl {
public:
    explicit Form(Component* owner = nullptr);
    ~Form() override;

    WinControl* activeControl() const { return activeControl_; }
    // Focuses the control now when the form is shown, or when it is next shown. Null clears it.
    void setActiveControl(WinControl* control);
    // Moves the focus (with enter/exit events) to a control that can take it; exceptions pass.
    void focusControl(WinControl& control, FocusCause cause = FocusCause::Code);
    FocusCause focusCause() const { return focusCause_; }
    // The next (or previous) control in tab order, across nested containers, that can take the
    // focus and is a tab stop; null when there is none.
    WinControl* findNextControl(const WinControl* from, bool forward) const;

    // User entry points: Tab or Shift+Tab, a click into a control, closing the window (false
    // when the form stays open, see close), activating it.
    void userTab(bool shift);
    void userFocus(Control& control);
    bool userClose();
    void userActivate();
    // A key pressed in the form, before its focused control gets it. Ctrl+Tab and Ctrl+PageDown
    // choose the next page of the page control holding the focus (else the form's first showing
    // one), Ctrl+Shift+Tab and Ctrl+PageUp the previous page, as a click on the page's tab does;
    // keyDown decides the other keys. True when the key was used and the control gets nothing.
    bool userKeyDown(Key key, ShiftState shift);

    // Runs OnCreate; Application::createForm calls it once after construction.
    void create();
    // Shows the form (and brings it to the front); the first time it also activates it and
    // focuses the active control or else the first control in tab order.
    void show();
    // Hides the form; the active control is kept for the next show.
    void hide();
    // Asks OnCloseQuery first and stays open when it refuses; then runs OnClose with the default
    // action (hide; minimise for an MDI child) and applies the action the handler left: Free
    // releases the form once the running user action ends. False when the form stays open (the
    // query refused, or the action left is None).
    bool close();
    // OnCloseQuery's answer: true when the form may close.
    bool closeQuery();
    // Runs OnActivate.
    void activate();

    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state);
    FormStyle formStyle() const { return formStyle_; }
    void setFormStyle(FormStyle style);
    MainMenu* menu() const { return menu_; }
    void setMenu(MainMenu* menu);

    NotifyEvent onCreate;
    NotifyEvent onShow;
    NotifyEvent onActivate;
    CloseQueryEvent onCloseQuery;
    CloseEvent onClose;

protected:
    // A key of userKeyDown that is no page change: true when the form used it. None by default.
    virtual bool keyDown(Key key, ShiftState shift);

private:
    friend class Control;
    friend class WinControl;
    // A control inside the form is going away (moved off it, or destroyed): forget it as the
    // focus holder. A control being destroyed is not told: only its Component part is left.
    void forgetControl(const WinControl& control, bool destroying);
    // Sets the focus holder and tells the form, the control left (unless it is the dying one) and
    // the control entered.
    void setActive(WinControl* control, const WinControl* dying = nullptr);
    // The page control the page keys turn.
    PageControl* pageControlForKeys() const;

    WinControl* activeControl_ = nullptr;   // where the focus is (or goes, while entering)
    WinControl* focusedControl_ = nullptr;  // how far enter/exit events have run
    unsigned focusGeneration_ = 0;
    FocusCause focusCause_ = FocusCause::Code;
    bool activated_ = false;
    bool releasePending_ = false;
    WindowState windowState_ = WindowState::Normal;
    FormStyle formStyle_ = FormStyle::Normal;
    MainMenu* menu_ = nullptr;
};

}  // namespace vcl
