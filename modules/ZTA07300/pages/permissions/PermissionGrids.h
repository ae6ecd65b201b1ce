#pragma once
// What the two permission grids share: which column is selected, and how a column bound to a
// code shows the description that goes with it.
#include <string_view>

#include "vcl/data/DBGrid.h"

namespace vcl {
class Field;
}

namespace zta07300 {

// Whether the grid's selected column shows the field.
bool selectedFieldIs(const vcl::DBGrid& grid, std::string_view fieldName);

// Paints a code cell over the grid's own drawing: the description of the code, or the code itself
// in the cell whose editor is open (drawn selected but not focused). A cell with an empty code is
// left as the grid drew it.
void paintCodeCell(vcl::DBGrid& grid, const vcl::Rect& rect, vcl::GridDrawState state, const vcl::Field& code,
                   const vcl::Field& description);

}  // namespace zta07300
