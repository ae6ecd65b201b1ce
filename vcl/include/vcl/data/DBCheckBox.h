#pragma once
// DBCheckBox: a check box bound to a text field. valueChecked and valueUnchecked list the texts
// that read as ticked and as cleared, separated by ";" (e.g. "S" and "N;NULL"), letter case
// ignored; the box is ticked for a checked value, cleared for an unchecked one and undetermined
// for anything else (null or empty); with no record to show (the dataset closed) it is cleared.
// A user's click puts the record into edit and writes the first checked or unchecked value (a
// click on an undetermined box ticks it); the box then shows what the field holds. OnClick runs
// whenever the box's state changes, whether by a click or because the record shown changed.
#include <string>

#include "vcl/CheckBox.h"
#include "vcl/data/FieldDataLink.h"

namespace vcl {

class DBCheckBox : public CheckBox {
public:
    explicit DBCheckBox(Component* owner);

    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    const std::string& dataField() const { return link_.fieldName(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    Field* field() const { return link_.field(); }

    const std::string& valueChecked() const { return valueChecked_; }
    void setValueChecked(std::string values);
    const std::string& valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(std::string values);

protected:
    void toggle() override;

private:
    CheckBoxState fieldState() const;

    FieldDataLink link_;
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
};

}  // namespace vcl
