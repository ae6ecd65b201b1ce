#include "vcl/Edit.h"

#include <wire/Value.h>

#include "Utf8.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

namespace vcl {

Edit::Edit(Component* owner) : WinControl(owner) {
    setDefaultColor(clWindow);
    setTabStop(true);
}

void Edit::setMaxLength(int maxLength) { setProperty(maxLength_, maxLength, Property::MaxLength); }

void Edit::setReadOnly(bool readOnly) { setProperty(readOnly_, readOnly, Property::ReadOnly); }

void Edit::selectAll() { setProperty(allSelected_, true, Property::Selection); }

void Edit::keyPress(char32_t& key) {
    if (onKeyPress) onKeyPress(this, key);
}

void Edit::change() {
    if (onChange) onChange(this);
}

void Edit::setEditMask(std::string_view mask) {
    if (mask == editMaskText_) return;
    mask_ = EditMask(mask);
    editMaskText_ = mask;
    notify(Property::EditMask);
    setText(text());
}

bool Edit::acceptsChar(std::size_t position, char32_t& key) const {
    return mask_.empty() || mask_.accepts(position, key);
}

std::string Edit::normalizedText(std::string_view text) const {
    return mask_.empty() ? std::string(text) : mask_.format(text);
}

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
    setProperty(allSelected_, false, Property::Selection);
    setText(text);
}

void Edit::userClickAction() {
    setProperty(allSelected_, false, Property::Selection);  // a click puts the caret in the text
    click();
}

void Edit::doEnter() {
    const bool select = autoSelect_ && form() && form()->focusCause() != FocusCause::Click;
    setProperty(allSelected_, select, Property::Selection);
    WinControl::doEnter();
}

}  // namespace vcl
