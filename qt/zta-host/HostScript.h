#pragma once
// HostScript: drives the host's window from a list of commands, as a user would, through Qt
// events sent to the widgets that mirror the screen's controls. The end-to-end test and the
// screenshot command use it. One command a line; blank lines and lines starting with # are skipped:
//
//   open                 opens the screen (the host menu's command)
//   click NAME           left click on the control's widget (a tab sheet: its tab)
//   keys TEXT            types the text into the widget that has the focus
//   key KEY              one key into the focused widget: Tab, Backtab, Return, Escape, Space,
//                        Backspace, Delete, Up, Down, Left, Right, Insert, Home, End,
//                        Ctrl+Delete, Ctrl+Tab, Ctrl+Backtab
//   answer BUTTON        presses the button with that caption on the next modal window
//   grab-dialog FILE     saves the next modal window as a PNG file and closes it
//   expect NAME TEXT     the control's widget shows the text (check boxes: checked, unchecked or
//                        partial; page controls: the caption of the current tab); otherwise the
//                        script fails
//   grab FILE            saves the screen's window as a PNG file
//   grab-host FILE       saves the whole main window as a PNG file
//   wait MS              lets the window run for that long
//   close                closes the screen's window
//
// A modal window that appears with no answer queued fails the script (its text is reported), and
// so does an answer still queued when the script ends.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

namespace vcl {
class Control;
}

namespace qthost {

class HostWindow;

class HostScript : public QObject {
public:
    HostScript(HostWindow& window, std::vector<std::string> lines);
    // Runs the commands one by one from the event loop; `done` gets 0 or, after a failure, 1.
    void start(std::function<void(int)> done);
    const QString& failure() const { return failure_; }

private:
    void step();
    void run(const QString& line);
    void watchModals();
    void fail(const QString& message);
    vcl::Control* controlNamed(const QString& name) const;

    HostWindow& window_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    // What to do with the next modal windows: press a button, or grab the window and close it.
    struct Answer {
        QString button;
        QString grabFile;
    };
    std::deque<Answer> answers_;
    std::function<void(int)> done_;
    QString failure_;
    bool finished_ = false;
};

}  // namespace qthost
