/*
 * Shows the field's display text in a label, or nothing without a field.
 */
#include "vcl/data/DBText.h"

namespace vcl {

DBText::DBText(Component* owner) : Label(owner) {
    link_.onDataChange = [this] {
        Field* f = field();
        setText(f ? f->displayText() : std::string());
    };
}

}  // namespace vcl
