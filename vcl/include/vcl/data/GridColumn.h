#pragma once
// Column: one column of a bound grid, showing a field by name. The title defaults to the field's
// display label and the width to its display width in characters. The button style says what
// the cell editor offers: Auto a drop-down of the pick list when it has entries, Ellipsis a
// button that runs the grid's OnEditButtonClick, None nothing.
#include <string>
#include <vector>

namespace vcl {

class DBGrid;
class Field;

enum class ColumnButtonStyle { Auto, Ellipsis, None };

class Column {
public:
    Column(DBGrid& grid, std::string fieldName);
    Column(const Column&) = delete;
    Column& operator=(const Column&) = delete;

    DBGrid& grid() const { return grid_; }
    const std::string& fieldName() const { return fieldName_; }
    // The field of that name in the grid's dataset; null when there is none.
    Field* field() const;

    std::string title() const;
    void setTitle(std::string title);
    int width() const;  // pixels
    void setWidth(int width);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    ColumnButtonStyle buttonStyle() const { return buttonStyle_; }
    void setButtonStyle(ColumnButtonStyle style);
    const std::vector<std::string>& pickList() const { return pickList_; }
    void setPickList(std::vector<std::string> items);

private:
    void changed();

    DBGrid& grid_;
    std::string fieldName_;
    std::string title_;
    int width_ = 0;
    bool readOnly_ = false;
    ColumnButtonStyle buttonStyle_ = ColumnButtonStyle::Auto;
    std::vector<std::string> pickList_;
};

}  // namespace vcl
