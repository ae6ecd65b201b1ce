/*
 * Asks for a field and a value, then scans the dataset from its first row for a match. The
 * constructor wires the accepting button to find rather than to accept, so the dialog closes only
 * on a match or when the user gives up. The dataset is held by reference and must outlive the
 * dialog.
 */
#include "qtdialogs/RecordFinder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>
#include <vcl/data/DataSet.h>

namespace qtdialogs {

RecordFinder::RecordFinder(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices, QWidget* parent)
    : QDialog(parent), dataSet_(dataSet), fields_(new QComboBox), value_(new QLineEdit), note_(new QLabel) {
    setWindowTitle(qtws::toQString(vcl::libText(vcl::LibText::FindTitle)));
    // The label is what the user sees; the field name travels as item data, and find reads it back
    // from there.
    for (const vcl::FindChoice& choice : choices)
        fields_->addItem(qtws::toQString(choice.label), qtws::toQString(choice.fieldName));
    auto* form = new QFormLayout;
    form->addRow(qtws::toQString(vcl::libText(vcl::LibText::FindField)), fields_);
    form->addRow(qtws::toQString(vcl::libText(vcl::LibText::FindValue)), value_);
    auto* buttons = new QDialogButtonBox;
    QPushButton* findButton =
        buttons->addButton(qtws::toQString(vcl::libText(vcl::LibText::FindButton)), QDialogButtonBox::AcceptRole);
    buttons->addButton(qtws::toQString(vcl::libText(vcl::LibText::ButtonClose)), QDialogButtonBox::RejectRole);
    findButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &RecordFinder::find);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Without fields there is nothing to look up, so it returns at once. An empty value is not
// refused: it counts as the start of any text that is not empty.
void RecordFinder::find() {
    if (fields_->count() == 0) return;
    const QString wanted = value_->text();
    const vcl::Field& field = dataSet_.fieldByName(qtws::toStdString(fields_->currentData().toString()));
    for (int row = 0; row < dataSet_.recordCount(); ++row) {
        bool match = false;
        // The field is fetched once, and its text is read inside the callback, where the given row
        // is the active one.
        dataSet_.withActiveRecord(static_cast<std::size_t>(row), [&] {
            match = qtws::toQString(field.displayText()).startsWith(wanted, Qt::CaseInsensitive);
        });
        if (match) {
            // Rows count from 0 here but record numbers from 1, so a match at row 4 sets record 5.
            dataSet_.setRecNo(row + 1);
            accept();
            return;
        }
    }
    note_->setText(qtws::toQString(vcl::libText(vcl::LibText::FindNotFound)));
}

}  // namespace qtdialogs
