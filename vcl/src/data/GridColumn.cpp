/*
 * Holds the settings of one grid column, taking title and width from its field when they are not
 * set, and tells the grid after each setter.
 */
#include "vcl/data/GridColumn.h"

#include "vcl/data/DBGrid.h"

namespace vcl {

namespace {
constexpr int pixelsPerCharacter = 6;
constexpr int defaultWidth = 64;
}  // namespace

Column::Column(DBGrid& grid, std::string fieldName) : grid_(grid), fieldName_(std::move(fieldName)) {}

Field* Column::field() const {
    DataSet* ds = grid_.dataSet();
    return ds ? ds->findField(fieldName_) : nullptr;
}

std::string Column::title() const {
    if (!title_.empty()) return title_;
    Field* f = field();
    return f ? f->displayLabel() : fieldName_;
}

int Column::width() const {
    if (width_ > 0) return width_;
    Field* f = field();
    // A field 10 characters wide gives 10 * 6 + 4 = 64 pixels, the same as a column without a
    // field.
    return f ? f->displayWidth() * pixelsPerCharacter + 4 : defaultWidth;
}

void Column::changed() { grid_.columnsChanged(); }

void Column::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void Column::setWidth(int width) {
    // Setting 0 or less goes back to the width derived from the field.
    width_ = width;
    changed();
}

void Column::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    changed();
}

void Column::setButtonStyle(ColumnButtonStyle style) {
    buttonStyle_ = style;
    changed();
}

void Column::setPickList(std::vector<std::string> items) {
    pickList_ = std::move(items);
    changed();
}

}  // namespace vcl
