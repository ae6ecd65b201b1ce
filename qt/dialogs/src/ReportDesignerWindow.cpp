/*
 * Shows a report's model file as read-only text, headed by its name, connection and date.
 * Everything is loaded in the constructor, so the window does not follow later changes to the
 * file, and closing it is the only action offered.
 */
#include "qtdialogs/ReportDesignerWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>

namespace qtdialogs {
namespace {

// "dd/mm/yyyy hh:mm:ss", as the suite shows a date-time.
QString shownDateTime(wire::DateTime dateTime) {
    // Cut by position: "2024-03-05T14:07:09.120" gives "05/03/2024 14:07:09", the milliseconds
    // falling away.
    const QString iso = qtws::toQString(dateTime.iso());  // yyyy-mm-ddThh:mm:ss.zzz
    return iso.mid(8, 2) + "/" + iso.mid(5, 2) + "/" + iso.left(4) + " " + iso.mid(11, 8);
}

}  // namespace

ReportDesignerWindow::ReportDesignerWindow(const host::ReportDesign& report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(qtws::toQString(vcl::libText(vcl::LibText::DesignerTitle)));
    const QString file = qtws::toQString(report.file);
    auto* details = new QFormLayout;
    details->addRow(qtws::toQString(vcl::libText(vcl::LibText::DesignerModel)), new QLabel(file));
    details->addRow(qtws::toQString(vcl::libText(vcl::LibText::DesignerConnection)),
                    new QLabel(qtws::toQString(report.connectString)));
    details->addRow(qtws::toQString(vcl::libText(vcl::LibText::DesignerDate)),
                    new QLabel(shownDateTime(report.dateTime)));
    auto* content = new QPlainTextEdit;
    content->setReadOnly(true);
    QFile model(file);
    // A file that cannot be opened does not stop the window: a notice takes the place of the
    // content. The bytes are read as UTF-8, and the local QFile closes when the constructor ends,
    // the editor holding its own text.
    content->setPlainText(model.open(QIODevice::ReadOnly)
                              ? QString::fromUtf8(model.readAll())
                              : qtws::toQString(vcl::libText(vcl::LibText::DesignerUnreadable)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(qtws::toQString(vcl::libText(vcl::LibText::ButtonClose)));
    // Close has the reject role, so rejected() is the signal it raises.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(details);
    layout->addWidget(content);
    layout->addWidget(buttons);
    resize(560, 420);
}

}  // namespace qtdialogs
