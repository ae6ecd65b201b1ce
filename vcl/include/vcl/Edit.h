#pragma once
// Edit: a one-line text box. Typing a character (userTypeChar) runs, in order: OnKeyPress (which
// may replace the character or discard it with 0), then the character filter of the edit mask,
// then the length limit MaxLength, then the text change and OnChange. Backspace (8) deletes the
// last character (or the selected text); other control characters (Enter 13, Escape 27 ...) pass
// through OnKeyPress but change nothing. The caret is always at the end; when the whole text is
// selected (Tab or code focus with auto-select on, or userSelectAll) typing replaces it.
// With an edit mask (see EditMask) the text holds only the characters of the mask's slots.
#include <string>
#include <string_view>

#include "vcl/EditMask.h"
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
    bool allSelected() const { return allSelected_; }
    void selectAll();

    KeyPressEvent onKeyPress;
    NotifyEvent onChange;

    // User entry points. Typing goes to the focused edit: an edit without the focus gets it
    // first as by a click, and nothing is typed when it cannot take it.
    void userTypeChar(char32_t key);
    void userTypeText(std::string_view utf8);
    void userSelectAll();
    // The Delete key: removes the selected text (the caret at the end deletes nothing).
    void userDelete();

protected:
    // Runs OnKeyPress.
    virtual void keyPress(char32_t& key);
    // Runs OnChange.
    virtual void change();
    // Asked before the user's edit changes the text; false refuses it (data-aware edits put
    // their dataset into edit here).
    virtual bool beginUserEdit() { return true; }
    // Whether the character may stand at this character position; may convert it (e.g. case).
    // The edit mask decides by default.
    virtual bool acceptsChar(std::size_t position, char32_t& key) const;

    void textChanged() override { change(); }
    std::string normalizedText(std::string_view text) const override;
    bool takesFocusOnClick() const override { return true; }
    void userClickAction() override;
    void doEnter() override;

private:
    void typeChar(char32_t key);
    void replaceByUser(std::string text);

    std::string editMaskText_;
    EditMask mask_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool autoSelect_ = true;
    bool allSelected_ = false;
};

// A masked edit is an edit with an edit mask.
using MaskEdit = Edit;

}  // namespace vcl
