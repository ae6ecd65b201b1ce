#include "vcl/data/DBEdit.h"

namespace vcl {

DBEdit::DBEdit(Component* owner) : Edit(owner) {
    link_.onDataChange = [this] { showField(); };
    link_.onUpdateData = [this] { field()->setText(text()); };
    link_.onFocusControl = [this] {
        if (canFocus()) setFocus();
    };
}

void DBEdit::showField() {
    Field* f = field();
    if (maxLength() == fieldLimit_) {
        fieldLimit_ = f ? f->size() : 0;
        setMaxLength(fieldLimit_);
    }
    setEditMask(f ? f->editMask() : std::string());
    if (!f)
        setText("");
    else
        setText(focused() && link_.canModify() ? f->text() : f->displayText());
}

void DBEdit::keyPress(char32_t& key) {
    Edit::keyPress(key);
    if (key == 27) {
        link_.reset();
        selectAll();
        key = 0;
        return;
    }
    const bool changesText = key == 8 || key >= 32;
    if (!changesText || readOnly()) return;
    Field* f = field();
    // edit() is asked last, so a refused character does not start an edit.
    if (!f || (key != 8 && !f->isValidChar(key)) || !link_.edit()) key = 0;
}

bool DBEdit::beginUserEdit() { return link_.edit(); }

void DBEdit::change() {
    if (link_.editing()) link_.markModified();
    Edit::change();
}

void DBEdit::doExit() {
    link_.updateRecord();
    Edit::doExit();
}

}  // namespace vcl
