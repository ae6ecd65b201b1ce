#pragma once
// QtDialogs: the dialog service shown in Qt windows over the host's main window: message boxes,
// the error display, the open-file dialog, the search window, the record finder and the busy
// animation over a form. It is also the host's display for the report designer window.
#include <map>

#include <host/HostDisplay.h>
#include <vcl/DialogService.h>

class QWidget;

namespace qtws {
class WidgetSet;
}

namespace qtdialogs {

class BusyOverlay;

class QtDialogs : public vcl::DialogService, public host::HostDisplay {
public:
    // Dialogs are centred on the main window; forms are found through the widget set.
    QtDialogs(QWidget* mainWindow, qtws::WidgetSet& widgets);
    ~QtDialogs() override;

    vcl::ModalResult messageDlg(const vcl::MessageRequest& request) override;
    void showError(const std::string& message) override;
    std::optional<std::string> executeOpenDialog(const vcl::OpenDialog& dialog) override;
    bool search(vcl::DataSource& source, const std::string& title, const std::string& emptyText) override;
    void findRecord(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices) override;
    void showBusy(vcl::Form* over, int kind, const std::string& caption) override;
    void hideBusy(vcl::Form* over) override;
    void designReport(const host::ReportDesign& report) override;

    // The busy animation shown over a form (null: the main window), or null.
    BusyOverlay* busyOver(const vcl::Form* form) const;

private:
    QWidget* parentWindow() const;

    QWidget* mainWindow_;
    qtws::WidgetSet& widgets_;
    std::map<const vcl::Form*, BusyOverlay*> busy_;
};

}  // namespace qtdialogs
