#pragma once
// Edit: a one-line text box with a caret and a selection (a LineEditor over its text). Typing a
// character (userTypeChar) runs, in order: OnKeyPress (which may replace the character or discard
// it with 0), then the edit mask's slot at the caret, then the length limit MaxLength, then the
// text change and OnChange; the character replaces the selection or goes in at the caret.
// Backspace (8) deletes the selection or the character before the caret; other control
// characters (Enter 13, Escape 27 ...) pass through OnKeyPress but change nothing. The arrow,
// Home and End keys move the caret (with Shift they extend the selection, with Ctrl by words),
// a click puts it at a character, a drag or a double click selects. Entering by Tab or by code
// with auto-select on selects the whole text; entering by a click and a text set by code put the
// caret at the end (after selecting all, the new text is selected in turn). A read-only edit moves
// its caret and selects but never changes its text.
// With an edit mask (see EditMask) the text holds only the characters of the mask's slots.
// Under HideSelection (on by default) the selection shows only while the edit holds the focus;
// it is kept meanwhile.
#include <functional>
#include <string>
#include <string_view>

#include "vcl/EditMask.h"
#include "vcl/LineEditor.h"
#include "vcl/WinControl.h"

namespace vcl {

class Edit : public WinControl {
public:
    explicit Edit(Component* owner);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);  // characters; 0 means no limit
    const std::string& editMask() const { return editMaskText_; }
    // Throws EInvalidOperation for a mask EditMask refuses; re-formats the current text.
    void setEditMask(std::string_view mask);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
    bool hideSelection() const { return hideSelection_; }
    void setHideSelection(bool hide) { setProperty(hideSelection_, hide, Property::Selection); }
    // Whether the selection is shown now: while focused, or always without HideSelection.
    bool selectionShown() const { return !hideSelection_ || focused(); }
    // The caret and the selection, in characters.
    const LineEditor& lineEditor() const { return line_; }
    int selStart() const { return line_.selStart(); }
    int selLength() const { return line_.selLength(); }
    std::string selText() const { return line_.selectedText(text()); }
    // Code-level selection: from start, length characters, the caret at its end.
    void select(int start, int length);
    void selectAll();

    KeyPressEvent onKeyPress;
    NotifyEvent onChange;

    // User entry points. Typing goes to the focused edit: an edit without the focus gets it
    // first as by a click, and nothing is typed when it cannot take it.
    void userTypeChar(char32_t key);
    void userTypeText(std::string_view utf8);
    void userSelectAll();
    // The caret keys: Left, Right, Home, End (Ctrl+Left/Right by words); extend with Shift.
    void userMoveCaret(CaretMove move, bool extend = false);
    // A click at the character position the pointer is over (the widget set maps the pointer to
    // it): focuses as a click does and puts the caret there; with Shift it extends the selection.
    void userClickAt(int position, bool extend = false);
    // The pointer dragged with the button held, to the character position: selects up to it.
    void userDragTo(int position);
    // A double click: selects the word at the position.
    void userSelectWordAt(int position);
    // The Delete key: removes the selection or the character after the caret.
    void userDelete();
    // Cut and copy put the selected text on the application's clipboard (cut then deletes it);
    // paste types the clipboard's text as the keys would, character by character.
    void userCut();
    void userCopy();
    void userPaste();

protected:
    // Runs OnKeyPress.
    virtual void keyPress(char32_t& key);
    // Runs OnChange.
    virtual void change();
    // Asked before the user's edit changes the text; false refuses it (data-aware edits put
    // their dataset into edit here).
    virtual bool beginUserEdit() { return true; }

    void textChanged() override;
    std::string normalizedText(std::string_view text) const override;
    bool takesFocusOnClick() const override { return true; }
    void userClickAction() override;
    void doEnter() override;

private:
    void typeChar(char32_t key);
    void replaceByUser(const LineEditor::Change& change);
    // Runs a user action (a caret move, a deletion, the clipboard) once the edit holds the focus.
    void userActOnFocus(const std::function<void()>& action);
    void setLine(const LineEditor& line, bool wholeText = false);
    void caretToEnd();

    std::string editMaskText_;
    EditMask mask_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool autoSelect_ = true;
    bool hideSelection_ = true;
    LineEditor line_;
    bool wholeTextSelected_ = false;  // the selection spans the text, as a code change keeps it
    bool userEditing_ = false;        // the text being set is the user's edit, whose caret is set
};

// A masked edit is an edit with an edit mask.
using MaskEdit = Edit;

}  // namespace vcl
