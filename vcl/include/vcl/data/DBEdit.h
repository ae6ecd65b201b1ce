#pragma once
// DBEdit: an edit box bound to a field. It shows the field's text (the display text unless it
// has the focus) and takes the field's edit mask, and the size of a text field as the length limit
// unless the box was given a limit of its own (a number box of three digits keeps it). A character
// typed by the user (after OnKeyPress) first puts the dataset into edit; when the dataset cannot
// go into edit (an abort in BeforeEdit passes on as the user action's error) or the field
// cannot be written, or a number field cannot take the character, the keystroke is discarded.
// Escape shows the field again, dropping what was typed. What the user typed, or code set while
// the dataset is editing, is written into the field (through its set-text) at the dataset's
// update-record step before a post and when the box is left. A text set by code while the
// dataset is browsing changes only what the box shows (and fires OnChange).
#include <string>

#include "vcl/Edit.h"
#include "vcl/data/FieldDataLink.h"

namespace vcl {

class DBEdit : public Edit {
public:
    explicit DBEdit(Component* owner);

    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    const std::string& dataField() const { return link_.fieldName(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    Field* field() const { return link_.field(); }

protected:
    void keyPress(char32_t& key) override;
    void change() override;
    bool beginUserEdit() override;
    void doExit() override;

private:
    void showField();

    FieldDataLink link_;
    int fieldLimit_ = 0;  // the length limit last taken from the field
};

}  // namespace vcl
