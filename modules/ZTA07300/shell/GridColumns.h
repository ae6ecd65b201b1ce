#pragma once
// What the shell sets on the grids' columns, each column found by its field (Consiste.IndiceCol).
#include <string_view>

#include "vcl/data/GridColumn.h"

namespace vcl {
class DBGrid;
}

namespace zta07300 {

void setColumnButton(vcl::DBGrid& grid, std::string_view fieldName, vcl::ColumnButtonStyle style);
// Appends an entry to the drop-down list of the column showing the field.
void appendPickItem(vcl::DBGrid& grid, std::string_view fieldName, std::string item);
// Switches editing in the grid on or off.
void setGridEditing(vcl::DBGrid& grid, bool on);

}  // namespace zta07300
