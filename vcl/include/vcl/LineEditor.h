#pragma once
// LineEditor: the caret and the selection of a one-line text box, and what the keys do to the
// text at them. The edits and the grid's cell editor each hold one over the text they show, so
// they move, select and change text the same way. Positions count characters, 0 before the
// first; the selection runs from the anchor to the caret, either way round.
//
// Typing a character replaces the selection, or else goes in at the caret. Under an edit mask
// the mask's slot at the caret must accept the character (it may change its case) and a text
// that fills every slot takes no more; a length limit above 0 refuses a text that would grow
// beyond it. The text holds no blanks, so what follows a deleted or inserted character moves up
// or down one slot. Backspace deletes
// the selection or the character before the caret, Delete the selection or the one after it.
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

class EditMask;

enum class CaretMove { Left, Right, WordLeft, WordRight, Home, End };

class LineEditor {
public:
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    int selStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int selLength() const { return caret_ < anchor_ ? anchor_ - caret_ : caret_ - anchor_; }
    std::string selectedText(std::string_view text) const;
    friend bool operator==(const LineEditor&, const LineEditor&) = default;

    // Selects from the anchor to the caret, both kept inside the text.
    void select(std::string_view text, int anchor, int caret);
    void selectAll(std::string_view text);
    // Puts the caret at the position; extending keeps the anchor, so the selection grows to it.
    void placeCaret(std::string_view text, int position, bool extend);
    void move(std::string_view text, CaretMove move, bool extend);
    // Selects the word (a run of letters and digits) or the run of other characters at the position.
    void selectWord(std::string_view text, int position);

    struct Change {
        std::string text;
        int caret = 0;
    };
    // The change a typed character makes, or nothing when the mask or the limit refuse it.
    std::optional<Change> typed(std::string_view text, char32_t key, const EditMask& mask, int maxLength) const;
    // The change Backspace (forward false) or Delete makes, or nothing when there is nothing to delete.
    std::optional<Change> erased(std::string_view text, bool forward) const;
    // The caret after the change, with nothing selected.
    void apply(const Change& change) { anchor_ = caret_ = change.caret; }

private:
    int anchor_ = 0;
    int caret_ = 0;
};

}  // namespace vcl
