/*
 * Copies the dataset's rows into a table once and from then on works on that copy alone. Table row
 * r stands for record r + 1, which holds because filtering hides rows and never removes or
 * reorders them. Typing runs applyFilter, which keeps or replaces the selection; the arrow keys go
 * through moveChoice; and chosenRecNo turns the selection into a record number. The OK button
 * follows that number and is enabled only while it is above 0.
 */
#include "qtdialogs/SearchWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>
#include <vcl/data/DataSet.h>

namespace qtdialogs {

SearchWindow::SearchWindow(vcl::DataSet& dataSet, const QString& title, const QString& emptyText, QWidget* parent)
    : QDialog(parent), filter_(new QLineEdit), table_(new QTableWidget), empty_(new QLabel(emptyText)) {
    setWindowTitle(title);
    std::vector<vcl::Field*> shown;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (dataSet.field(i).visible()) shown.push_back(&dataSet.field(i));

    table_->setColumnCount(static_cast<int>(shown.size()));
    table_->setRowCount(dataSet.recordCount());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // Widths are converted from characters to pixels. With an average character of 7 pixels, a
    // display width of 10 gives 10 * 7 + 8 = 78, and a width of 2 is raised to 4 and gives 36,
    // unless the title needs more.
    const int charWidth = table_->fontMetrics().averageCharWidth();
    int totalWidth = 0;
    for (std::size_t c = 0; c < shown.size(); ++c) {
        const int column = static_cast<int>(c);
        table_->setHorizontalHeaderItem(column, new QTableWidgetItem(qtws::toQString(shown[c]->displayLabel())));
        // As wide as the display width, and never narrower than the column's title.
        const int width = std::max(std::max(shown[c]->displayWidth(), 4) * charWidth + 8,
                                   table_->horizontalHeader()->sectionSizeHint(column));
        table_->setColumnWidth(column, width);
        totalWidth += width;
    }
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        dataSet.withActiveRecord(static_cast<std::size_t>(row), [&] {
            for (std::size_t c = 0; c < shown.size(); ++c)
                table_->setItem(row, static_cast<int>(c),
                                new QTableWidgetItem(qtws::toQString(shown[c]->displayText())));
        });
    }
    // This has to come before the applyFilter call below, which keeps a visible selection but
    // would otherwise pick the first row.
    if (dataSet.recNo() > 0) table_->setCurrentCell(dataSet.recNo() - 1, 0);

    empty_->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(qtws::toQString(vcl::libText(vcl::LibText::ButtonCancel)));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(qtws::toQString(vcl::libText(vcl::LibText::SearchPrompt)));
    layout->addWidget(prompt);
    layout->addWidget(filter_);
    layout->addWidget(table_);
    layout->addWidget(empty_);
    layout->addWidget(buttons);
    resize(std::max(totalWidth + 40, 320), 360);

    ok_->setDefault(true);
    // The filter box keeps the keyboard focus while typing, so its key presses are intercepted to
    // let the arrows drive the table.
    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, &SearchWindow::applyFilter);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { ok_->setEnabled(chosenRecNo() > 0); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // An empty filter shows every row, and this first call also sets the OK button and chooses
    // between the table and the empty text.
    applyFilter(QString());
}

// A row stays visible when one of its cells contains the text; the inner loop stops at the first
// such cell. An empty text matches without looking at the cells.
void SearchWindow::applyFilter(const QString& text) {
    int firstShown = -1;
    for (int row = 0; row < table_->rowCount(); ++row) {
        bool match = text.isEmpty();
        for (int c = 0; c < table_->columnCount() && !match; ++c)
            match = table_->item(row, c)->text().contains(text, Qt::CaseInsensitive);
        table_->setRowHidden(row, !match);
        if (match && firstShown < 0) firstShown = row;
    }
    // The current row alone is not enough: it can remain set after the selection was cleared, so
    // the selection is checked as well.
    const bool current =
        table_->currentRow() >= 0 && !table_->isRowHidden(table_->currentRow()) && !table_->selectedItems().isEmpty();
    // A choice that is still visible is kept. Otherwise the first visible row is taken, and with
    // no match the selection stays empty.
    if (!current) {
        table_->clearSelection();
        if (firstShown >= 0) table_->selectRow(firstShown);
    }
    // The empty-list text stands in for a list without rows; a filter without a match leaves the
    // list in place, empty.
    const bool noRows = table_->rowCount() == 0;
    table_->setVisible(!noRows);
    empty_->setVisible(noRows);
    // Set here as well as in the selection signal, because hiding rows does not by itself change
    // the selection.
    ok_->setEnabled(chosenRecNo() > 0);
}

// Centring depends on the table's height, so it is done when the window is shown and not in the
// constructor.
void SearchWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QTableWidgetItem* current = table_->currentItem())
        table_->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveChoice(key == Qt::Key_Down ? 1 : -1);
            // Returning true keeps the arrow key from reaching the line edit.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Walks from the chosen row past hidden ones and stays put when none is left that way. With row 2
// chosen and row 3 hidden, Down selects row 4. With nothing chosen, from is -1, so Down starts at
// row 0 and Up does nothing.
void SearchWindow::moveChoice(int step) {
    const int from = chosenRecNo() - 1;
    for (int row = from + step; row >= 0 && row < table_->rowCount(); row += step)
        if (!table_->isRowHidden(row)) {
            table_->selectRow(row);
            return;
        }
}

// The table selects whole single rows, so the selected items share one row and the first is
// enough. A selected row that the filter has hidden counts as no choice.
int SearchWindow::chosenRecNo() const {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty() || table_->isRowHidden(selected.front()->row())) return 0;
    return selected.front()->row() + 1;
}

}  // namespace qtdialogs
