#pragma once
// The record finder: the user picks one of the offered fields by its label and types a value; the
// dataset goes to the first row whose text in that field starts with it (letter case ignored).
#include <vector>

#include <QDialog>

#include <vcl/DialogService.h>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vcl {
class DataSet;
}

namespace qtdialogs {

class RecordFinder : public QDialog {
public:
    RecordFinder(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices, QWidget* parent);

    QComboBox* fieldChoice() const { return fields_; }
    QLineEdit* valueBox() const { return value_; }
    // Moves the dataset to the first matching row and closes; stays open with a note otherwise.
    void find();

private:
    vcl::DataSet& dataSet_;
    QComboBox* fields_;
    QLineEdit* value_;
    QLabel* note_;
};

}  // namespace qtdialogs
