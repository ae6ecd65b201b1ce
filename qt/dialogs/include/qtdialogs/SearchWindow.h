#pragma once
// The host's search window: the rows of a dataset in the columns of its visible fields (titled by
// their labels, as wide as their display widths and their titles), a box whose text filters the
// rows as it is typed, and OK on the chosen row. The rows are read once when the window opens, on
// the dataset's current row.
#include <vector>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vcl {
class DataSet;
}

namespace qtdialogs {

class SearchWindow : public QDialog {
public:
    SearchWindow(vcl::DataSet& dataSet, const QString& title, const QString& emptyText, QWidget* parent);

    // The chosen row of the dataset (from 1), or 0.
    int chosenRecNo() const;
    QLineEdit* filterBox() const { return filter_; }
    QTableWidget* table() const { return table_; }
    // Shows only the rows with the text in one of their columns, letter case ignored.
    void applyFilter(const QString& text);

protected:
    // The row the window opened on is scrolled into view.
    void showEvent(QShowEvent* event) override;
    // Up and Down in the filter box move the choice among the rows shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveChoice(int step);

    QLineEdit* filter_;
    QTableWidget* table_;
    QLabel* empty_;
    QPushButton* ok_;
};

}  // namespace qtdialogs
