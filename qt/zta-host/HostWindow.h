#pragma once
// HostWindow: the host's multi-document main window. Its menu opens the screen package (loaded
// on first use, then its IniProc); the active screen's own menus join the menu bar while it is
// active. Closing the main window closes every screen first, as each screen's close query and
// close event say; it stays open when a screen does.
#include <filesystem>

#include <QList>
#include <QPointer>
#include <QMainWindow>

#include <host/Package.h>
#include <qtdialogs/QtDialogs.h>
#include <qtws/WidgetSet.h>

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace qthost {

class HostWindow : public QMainWindow {
public:
    explicit HostWindow(std::filesystem::path package);
    ~HostWindow() override;

    // Loads the package if needed and calls its IniProc; the widget set mirrors the form it makes.
    void openScreen();
    QMdiArea* mdiArea() const { return mdi_; }
    qtws::WidgetSet& widgets() { return widgets_; }
    qtdialogs::QtDialogs& dialogs() { return dialogs_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void mergeMenus(QMdiSubWindow* active);
    // Frees the forms still open: their code lives in the packages, which go after them.
    void freeForms();

    std::filesystem::path package_;
    host::PackageLoader packages_;
    QMdiArea* mdi_;
    qtws::WidgetSet widgets_;
    qtdialogs::QtDialogs dialogs_;
    QAction* windowMenu_ = nullptr;
    QList<QPointer<QAction>> merged_;  // the screen's menus go with its form
};

}  // namespace qthost
