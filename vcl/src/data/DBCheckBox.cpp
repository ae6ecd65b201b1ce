/*
 * Shows a field as a three-state check box by looking its text up in two semicolon-separated
 * lists. The box follows the field through link_.onDataChange, while toggle() writes to the field
 * instead of changing the box itself.
 */
#include "vcl/data/DBCheckBox.h"

#include <string_view>

#include "strings/Names.h"
#include "wire/Value.h"

namespace vcl {

namespace {

// Tests each entry between semicolons. An empty list counts as one empty entry, so it can match an
// empty text.
bool listed(std::string_view values, std::string_view text) {
    while (true) {
        const auto end = values.find(';');
        if (strings::sameName(values.substr(0, end), text)) return true;
        if (end == std::string_view::npos) return false;
        values.remove_prefix(end + 1);
    }
}

std::string firstOf(std::string_view values) { return std::string(values.substr(0, values.find(';'))); }

}  // namespace

DBCheckBox::DBCheckBox(Component* owner) : CheckBox(owner) {
    link_.onDataChange = [this] { setState(fieldState()); };
}

void DBCheckBox::setValueChecked(std::string values) {
    valueChecked_ = std::move(values);
    link_.reset();
}

void DBCheckBox::setValueUnchecked(std::string values) {
    valueUnchecked_ = std::move(values);
    link_.reset();
}

CheckBoxState DBCheckBox::fieldState() const {
    Field* f = field();
    if (!f || !link_.active()) return CheckBoxState::Unchecked;  // no record to show
    // Null is settled before the lists are read, so it never matches an empty entry.
    if (f->isNull()) return CheckBoxState::Grayed;
    const std::string text = f->text();
    if (listed(valueChecked_, text)) return CheckBoxState::Checked;
    if (listed(valueUnchecked_, text)) return CheckBoxState::Unchecked;
    return CheckBoxState::Grayed;
}

void DBCheckBox::toggle() {
    if (!link_.edit()) return;
    Field& f = *field();
    switch (state()) {
        case CheckBoxState::Checked: f.setText(firstOf(valueUnchecked_)); break;
        case CheckBoxState::Unchecked:
            // With grayed allowed the cycle runs unchecked, null, checked, unchecked; without it
            // null is skipped.
            if (allowGrayed())
                f.clear();
            else
                f.setText(firstOf(valueChecked_));
            break;
        case CheckBoxState::Grayed: f.setText(firstOf(valueChecked_)); break;
    }
}

}  // namespace vcl
