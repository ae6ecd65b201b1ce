/*
 * Sets column buttons, drop-down entries and the editing option of a grid, finding columns by
 * field name rather than position, so that callers do not depend on column order.
 */
#include "shell/GridColumns.h"

#include "host/forms/Consiste.h"
#include "vcl/data/DBGrid.h"

namespace zta07300 {

namespace {

vcl::Column& columnOf(vcl::DBGrid& grid, std::string_view fieldName) {
    return grid.column(host::Consiste::IndiceCol(grid, fieldName));
}

}  // namespace

void setColumnButton(vcl::DBGrid& grid, std::string_view fieldName, vcl::ColumnButtonStyle style) {
    columnOf(grid, fieldName).setButtonStyle(style);
}

void appendPickItem(vcl::DBGrid& grid, std::string_view fieldName, std::string item) {
    vcl::Column& column = columnOf(grid, fieldName);
    // The list is replaced as a whole, so the present entries are copied first and kept ahead of
    // the new one.
    std::vector<std::string> items = column.pickList();
    items.push_back(std::move(item));
    column.setPickList(std::move(items));
}

void setGridEditing(vcl::DBGrid& grid, bool on) { grid.setOption(vcl::GridOption::Editing, on); }

}  // namespace zta07300
