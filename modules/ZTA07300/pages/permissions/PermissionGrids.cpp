/*
 * Tests a grid's selection and draws code cells from the arguments alone, keeping no state of its
 * own; a grid with no selected field matches no name.
 */
#include "pages/permissions/PermissionGrids.h"

#include "host/forms/Consiste.h"
#include "vcl/data/Field.h"

namespace zta07300 {

bool selectedFieldIs(const vcl::DBGrid& grid, std::string_view fieldName) {
    const vcl::Field* selected = grid.selectedField();
    return selected && selected->fieldName() == fieldName;
}

void paintCodeCell(vcl::DBGrid& grid, const vcl::Rect& rect, vcl::GridDrawState state, const vcl::Field& code,
                   const vcl::Field& description) {
    if (host::Consiste::EmptyString(code.asString())) return;
    const bool editedCell = grid.editorMode() && state == vcl::GridDrawState{.selected = true, .focused = false};
    constexpr int textInset = 3;
    // Clears what the grid has already drawn in the cell; without this the code and the
    // description would overlap.
    grid.canvas().fillRect(rect);
    grid.canvas().textRect(rect, rect.left + textInset, rect.top + textInset,
                           editedCell ? code.asString() : description.asString());
}

}  // namespace zta07300
