/*
 * Binds a control to one field, looked up by name at each use, and carries changes between the two
 * through callbacks.
 */
#include "vcl/data/FieldDataLink.h"

namespace vcl {

void FieldDataLink::setFieldName(std::string name) {
    if (name == fieldName_) return;
    fieldName_ = std::move(name);
    reset();
}

Field* FieldDataLink::field() const {
    DataSet* ds = dataSet();
    return ds && !fieldName_.empty() ? ds->findField(fieldName_) : nullptr;
}

bool FieldDataLink::canModify() const {
    Field* f = field();
    return f && f->canModify();
}

bool FieldDataLink::edit() {
    if (!canModify()) return false;
    DataLink::edit();
    return editing();
}

void FieldDataLink::recordChanged(Field* changed) {
    // A null field stands for a change to the whole record, so it always passes.
    if (changed && changed != field()) return;
    if (onDataChange) onDataChange();
    modified_ = false;
}

void FieldDataLink::updateData() {
    if (!modified_) return;
    if (field() && onUpdateData) onUpdateData();
    // Cleared only after the handler returns, so one that throws leaves the edit marked as
    // modified.
    modified_ = false;
}

void FieldDataLink::focusControl(Field& f) {
    if (&f == field() && onFocusControl) onFocusControl();
}

}  // namespace vcl
