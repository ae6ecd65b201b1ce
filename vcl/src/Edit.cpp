#include "vcl/Edit.h"

#include "strings/Utf8.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

namespace vcl {

Edit::Edit(Component* owner) : WinControl(owner) {
    setDefaultColor(clWindow);
    setTabStop(true);
}

void Edit::setMaxLength(int maxLength) { setProperty(maxLength_, maxLength, Property::MaxLength); }

void Edit::setReadOnly(bool readOnly) { setProperty(readOnly_, readOnly, Property::ReadOnly); }

void Edit::setLine(const LineEditor& line, bool wholeText) {
    // Stored even when the line is unchanged, so a plain select over the whole text still clears
    // the mark left by selectAll.
    wholeTextSelected_ = wholeText;
    if (line == line_) return;
    line_ = line;
    notify(Property::Selection);
}

void Edit::select(int start, int length) {
    LineEditor line;
    line.select(text(), start, start + length);
    setLine(line);
}

void Edit::selectAll() {
    LineEditor line;
    line.selectAll(text());
    setLine(line, true);
}

void Edit::keyPress(char32_t& key) {
    if (onKeyPress) onKeyPress(this, key);
}

void Edit::change() {
    if (onChange) onChange(this);
}

void Edit::setEditMask(std::string_view mask) {
    if (mask == editMaskText_) return;
    // Built before the mask's text is stored: an invalid mask throws here and leaves the old one
    // in force.
    mask_ = EditMask(mask);
    editMaskText_ = mask;
    notify(Property::EditMask);
    // Runs the present text through the new mask: "abc" under ">LL;0" becomes "AB".
    setText(text());
}

std::string Edit::normalizedText(std::string_view text) const {
    return mask_.empty() ? std::string(text) : mask_.format(text);
}

void Edit::textChanged() {
    if (userEditing_) {
        LineEditor line = line_;
        line.select(text(), line.anchor(), line.caret());  // kept inside a text the mask cut
        setLine(line);
    } else if (wholeTextSelected_) {
        selectAll();  // a text set by code over a selected text is selected in turn
    } else {
        caretToEnd();
    }
    // Last, so that onChange sees the new text with its caret already placed.
    change();
}

void Edit::userTypeChar(char32_t key) {
    runUserAction(this, [this, key] {
        if (takeFocusForUser()) typeChar(key);
    });
}

void Edit::userTypeText(std::string_view text) {
    for (char32_t key : strings::utf8Decode(text)) userTypeChar(key);
}

void Edit::userActOnFocus(const std::function<void()>& action) {
    runUserAction(this, [this, &action] {
        if (takeFocusForUser()) action();
    });
}

void Edit::userSelectAll() {
    userActOnFocus([this] { selectAll(); });
}

void Edit::userMoveCaret(CaretMove move, bool extend) {
    userActOnFocus([this, move, extend] {
        LineEditor line = line_;
        line.move(text(), move, extend);
        setLine(line);
    });
}

void Edit::userClickAt(int position, bool extend) {
    runUserAction(this, [this, position, extend] {
        if (!showing() || !effectivelyEnabled() || !takeFocusForUser()) return;
        LineEditor line = line_;
        line.placeCaret(text(), position, extend);
        setLine(line);
        click();
    });
}

void Edit::userDragTo(int position) {
    userActOnFocus([this, position] {
        LineEditor line = line_;
        line.placeCaret(text(), position, true);
        setLine(line);
    });
}

void Edit::userSelectWordAt(int position) {
    userActOnFocus([this, position] {
        LineEditor line = line_;
        line.selectWord(text(), position);
        setLine(line);
    });
}

void Edit::userDelete() {
    userActOnFocus([this] {
        if (readOnly_) return;
        if (const auto change = line_.erased(text(), true)) replaceByUser(*change);
    });
}

void Edit::userCopy() {
    userActOnFocus([this] {
        if (selLength() > 0) application().clipboard().setText(selText());
    });
}

void Edit::userCut() {
    userActOnFocus([this] {
        if (readOnly_ || selLength() == 0) return;
        // Copied before the change, so the clipboard has the text even if beginUserEdit then
        // refuses the edit.
        application().clipboard().setText(selText());
        if (const auto change = line_.erased(text(), false)) replaceByUser(*change);
    });
}

// Pasting is typing: onKeyPress, the mask and the maximum length apply to each character, and
// control characters such as line breaks insert nothing.
void Edit::userPaste() { userTypeText(application().clipboard().text()); }

void Edit::typeChar(char32_t key) {
    // The key goes by reference: onKeyPress can replace it, or swallow it by setting 0. The
    // handler runs for a read-only edit too.
    keyPress(key);
    if (key == 0 || readOnly_) return;
    std::optional<LineEditor::Change> change;
    // 8 is backspace; other codes below 32, and 127, change nothing.
    if (key == 8)
        change = line_.erased(text(), false);
    else if (key >= 32 && key != 127)
        change = line_.typed(text(), key, mask_, maxLength_);
    if (change) replaceByUser(*change);
}

void Edit::replaceByUser(const LineEditor::Change& change) {
    if (!beginUserEdit()) return;
    // The caret moves before the text does, because textChanged starts from line_ and fits it to
    // the text the mask returned.
    LineEditor line = line_;
    line.apply(change);
    setLine(line);
    userEditing_ = true;
    try {
        setText(change.text);
    } catch (...) {
        // Reset on a throw as well, or the next text set by code would be treated as typing.
        userEditing_ = false;
        throw;
    }
    userEditing_ = false;
}

void Edit::caretToEnd() {
    LineEditor line;
    line.placeCaret(text(), static_cast<int>(strings::utf8Length(text())), false);
    setLine(line);
}

void Edit::userClickAction() {
    caretToEnd();  // a click with no position puts the caret at the end of the text
    click();
}

void Edit::doEnter() {
    // Entering by key or from code selects everything; a click leaves the caret at the end.
    if (autoSelect_ && form() && form()->focusCause() != FocusCause::Click)
        selectAll();
    else
        caretToEnd();
    WinControl::doEnter();
}

}  // namespace vcl
