#include "vcl/Edit.h"

#include <wire/Value.h>

#include "Utf8.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

namespace vcl {

Edit::Edit(Component* owner) : WinControl(owner) { setDefaultColor(clWindow); }

void Edit::setMaxLength(int maxLength) {
    if (maxLength == maxLength_) return;
    maxLength_ = maxLength;
    notify(Property::MaxLength);
}

void Edit::setReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    notify(Property::ReadOnly);
}

void Edit::selectAll() {
    if (allSelected_) return;
    allSelected_ = true;
    notify(Property::Selection);
}

void Edit::keyPress(char32_t& key) {
    if (onKeyPress) onKeyPress(this, key);
}

void Edit::change() {
    if (onChange) onChange(this);
}

bool Edit::acceptsChar(std::size_t, char32_t&) const { return true; }

void Edit::userTypeChar(char32_t key) {
    runUserAction(this, [this, key] {
        if (takeFocusForUser()) typeChar(key);
    });
}

void Edit::userTypeText(std::string_view text) {
    for (char32_t key : utf8::decode(text)) userTypeChar(key);
}

void Edit::userSelectAll() {
    runUserAction(this, [this] {
        if (takeFocusForUser()) selectAll();
    });
}

void Edit::userDelete() {
    runUserAction(this, [this] {
        if (takeFocusForUser() && !readOnly_ && allSelected_ && !text().empty()) replaceByUser({});
    });
}

void Edit::typeChar(char32_t key) {
    keyPress(key);
    if (key == 0 || readOnly_) return;
    if (key == 8) {
        if (text().empty()) return;
        replaceByUser(allSelected_ ? std::string() : utf8::dropLast(text()));
        return;
    }
    if (key < 32 || key == 127) return;
    const std::string kept = allSelected_ ? std::string() : text();
    const std::size_t position = wire::utf8Length(kept);
    if (!acceptsChar(position, key)) return;
    if (maxLength_ > 0 && position >= static_cast<std::size_t>(maxLength_)) return;
    replaceByUser(kept + utf8::encode(key));
}

void Edit::replaceByUser(std::string text) {
    if (!beginUserEdit()) return;
    if (allSelected_) {
        allSelected_ = false;
        notify(Property::Selection);
    }
    setText(text);
}

void Edit::userClickAction() {
    if (allSelected_) {  // a click puts the caret in the text
        allSelected_ = false;
        notify(Property::Selection);
    }
    click();
}

void Edit::doEnter() {
    const bool select = autoSelect_ && form() && form()->focusCause() != FocusCause::Click;
    if (select != allSelected_) {
        allSelected_ = select;
        notify(Property::Selection);
    }
    WinControl::doEnter();
}

}  // namespace vcl
