/*
 * Serves each dialog request by building a Qt window over the current parent window, running it
 * modally and destroying it before returning. The busy overlays are the exception: they stay alive
 * between showBusy and hideBusy, held in a map keyed by form. Results go back as return values,
 * except that search and findRecord also move the dataset.
 */
#include "qtdialogs/QtDialogs.h"

#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <qtws/Conversions.h>
#include <qtws/WidgetSet.h>
#include <vcl/Application.h>
#include <vcl/data/DataSource.h>

#include "qtdialogs/BusyOverlay.h"
#include "qtdialogs/MessageBoxes.h"
#include "qtdialogs/OpenFileDialog.h"
#include "qtdialogs/RecordFinder.h"
#include "qtdialogs/ReportDesignerWindow.h"
#include "qtdialogs/SearchWindow.h"

namespace qtdialogs {

QtDialogs::QtDialogs(QWidget* mainWindow, qtws::WidgetSet& widgets) : mainWindow_(mainWindow), widgets_(widgets) {}

QtDialogs::~QtDialogs() = default;

// A modal dialog that is already open becomes the parent, so a message raised from inside it
// appears above it and not behind it.
QWidget* QtDialogs::parentWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return mainWindow_;
}

vcl::ModalResult QtDialogs::messageDlg(const vcl::MessageRequest& request) {
    std::unique_ptr<QMessageBox> box(makeMessageBox(request, parentWindow()));
    return runMessageBox(*box);
}

void QtDialogs::showError(const std::string& message) {
    vcl::MessageRequest request;
    request.text = message;
    request.type = vcl::MsgDlgType::Error;
    request.caption = vcl::application().title();
    std::unique_ptr<QMessageBox> box(makeMessageBox(request, parentWindow()));
    runMessageBox(*box);
}

std::optional<std::string> QtDialogs::executeOpenDialog(const vcl::OpenDialog& dialog) {
    std::unique_ptr<QFileDialog> window(makeOpenFileDialog(dialog, parentWindow()));
    return runOpenFileDialog(*window);
}

// A missing, closed or empty dataset gets only a message box with the empty text. The dataset is
// moved only after an accepted choice, so cancelling changes no position here.
bool QtDialogs::search(vcl::DataSource& source, const std::string& title, const std::string& emptyText) {
    vcl::DataSet* dataSet = source.dataSet();
    if (!dataSet || !dataSet->active() || dataSet->isEmpty()) {
        messageDlg({emptyText, vcl::MsgDlgType::Information, {vcl::MsgDlgBtn::OK}, title, 0});
        return false;
    }
    SearchWindow window(*dataSet, qtws::toQString(title), qtws::toQString(emptyText), parentWindow());
    if (window.exec() != QDialog::Accepted || window.chosenRecNo() == 0) return false;
    dataSet->setRecNo(window.chosenRecNo());
    return true;
}

void QtDialogs::findRecord(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices) {
    RecordFinder finder(dataSet, choices, parentWindow());
    finder.exec();
}

// Calls for the same form share one overlay and are not counted: after two shows, a single
// hideBusy removes it.
void QtDialogs::showBusy(vcl::Form* over, int kind, const std::string& caption) {
    if (BusyOverlay* shown = busyOver(over)) {
        shown->restart(kind, qtws::toQString(caption));
        return;
    }
    QWidget* window = over ? widgets_.windowOf(over) : nullptr;
    // A form without a window falls back to the main window, yet the overlay is stored under the
    // form itself, so hideBusy with the same argument finds it.
    if (!window) window = mainWindow_;
    if (!window) return;
    busy_[over] = new BusyOverlay(window, kind, qtws::toQString(caption));
}

// Without an overlay for the form this does nothing, so an extra call does no harm.
void QtDialogs::hideBusy(vcl::Form* over) {
    auto it = busy_.find(over);
    if (it == busy_.end()) return;
    delete it->second;
    busy_.erase(it);
}

BusyOverlay* QtDialogs::busyOver(const vcl::Form* form) const {
    auto it = busy_.find(form);
    return it == busy_.end() ? nullptr : it->second;
}

void QtDialogs::designReport(const host::ReportDesign& report) {
    ReportDesignerWindow window(report, parentWindow());
    window.exec();
}

}  // namespace qtdialogs
