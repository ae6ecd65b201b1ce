#include "vcl/LineEditor.h"

#include <algorithm>

#include "Letters.h"
#include "strings/Utf8.h"
#include "vcl/EditMask.h"

namespace vcl {
namespace {

using Chars = std::vector<char32_t>;

int lengthOf(const Chars& chars) { return static_cast<int>(chars.size()); }

std::string encodeAll(const Chars& chars, std::size_t from = 0, std::size_t to = std::string::npos) {
    std::string out;
    for (std::size_t i = from; i < chars.size() && i < to; ++i) strings::utf8Append(out, chars[i]);
    return out;
}

bool isWordChar(char32_t c) { return letters::isLetter(c) || letters::isDigit(c); }

// The position Ctrl+Right goes to: past the rest of the word and the separators after it.
int nextWordStart(const Chars& chars, int from) {
    // In "ab, cd" from 0 the first loop stops at 2 and the second at 4, the start of "cd".
    int i = from;
    while (i < lengthOf(chars) && isWordChar(chars[static_cast<std::size_t>(i)])) ++i;
    while (i < lengthOf(chars) && !isWordChar(chars[static_cast<std::size_t>(i)])) ++i;
    return i;
}

// The position Ctrl+Left goes to: back over the separators, then to the start of the word.
int previousWordStart(const Chars& chars, int from) {
    // The mirror of nextWordStart, looking at the character before i: in "ab, cd" from 4 it goes
    // back to 2, then to 0.
    int i = from;
    while (i > 0 && !isWordChar(chars[static_cast<std::size_t>(i - 1)])) --i;
    while (i > 0 && isWordChar(chars[static_cast<std::size_t>(i - 1)])) --i;
    return i;
}

}  // namespace

std::string LineEditor::selectedText(std::string_view text) const {
    const Chars chars = strings::utf8Decode(text);
    const auto start = static_cast<std::size_t>(selStart());
    return encodeAll(chars, start, start + static_cast<std::size_t>(selLength()));
}

void LineEditor::select(std::string_view text, int anchor, int caret) {
    const int length = lengthOf(strings::utf8Decode(text));
    anchor_ = std::clamp(anchor, 0, length);
    caret_ = std::clamp(caret, 0, length);
}

void LineEditor::selectAll(std::string_view text) { select(text, 0, lengthOf(strings::utf8Decode(text))); }

void LineEditor::placeCaret(std::string_view text, int position, bool extend) {
    // Extending keeps the old anchor; otherwise both ends meet at position and the selection is
    // empty.
    select(text, extend ? anchor_ : position, position);
}

void LineEditor::move(std::string_view text, CaretMove move, bool extend) {
    const Chars chars = strings::utf8Decode(text);
    int to = caret_;
    switch (move) {
        // Without Shift, Left and Right first collapse a selection to its side.
        case CaretMove::Left: to = selLength() > 0 && !extend ? selStart() : caret_ - 1; break;
        case CaretMove::Right: to = selLength() > 0 && !extend ? selStart() + selLength() : caret_ + 1; break;
        case CaretMove::WordLeft: to = previousWordStart(chars, caret_); break;
        case CaretMove::WordRight: to = nextWordStart(chars, caret_); break;
        case CaretMove::Home: to = 0; break;
        case CaretMove::End: to = lengthOf(chars); break;
    }
    placeCaret(text, to, extend);
}

void LineEditor::selectWord(std::string_view text, int position) {
    const Chars chars = strings::utf8Decode(text);
    const int at = std::clamp(position, 0, lengthOf(chars));
    if (chars.empty()) return select(text, 0, 0);
    // A position after the last character picks the run that ends there.
    const int probe = at == lengthOf(chars) ? at - 1 : at;
    const bool word = isWordChar(chars[static_cast<std::size_t>(probe)]);
    int start = probe;
    int end = probe + 1;
    while (start > 0 && isWordChar(chars[static_cast<std::size_t>(start - 1)]) == word) --start;
    while (end < lengthOf(chars) && isWordChar(chars[static_cast<std::size_t>(end)]) == word) ++end;
    select(text, start, end);
}

std::optional<LineEditor::Change> LineEditor::typed(std::string_view text, char32_t key, const EditMask& mask,
                                                    int maxLength) const {
    Chars chars = strings::utf8Decode(text);
    const int start = std::min(selStart(), lengthOf(chars));
    const int length = std::min(selLength(), lengthOf(chars) - start);
    if (!mask.empty() && !mask.accepts(static_cast<std::size_t>(start), key)) return std::nullopt;
    chars.erase(chars.begin() + start, chars.begin() + start + length);
    if (!mask.empty() && lengthOf(chars) >= static_cast<int>(mask.slotCount())) return std::nullopt;
    if (maxLength > 0 && lengthOf(chars) >= maxLength) return std::nullopt;
    chars.insert(chars.begin() + start, key);
    return Change{encodeAll(chars), start + 1};
}

std::optional<LineEditor::Change> LineEditor::erased(std::string_view text, bool forward) const {
    Chars chars = strings::utf8Decode(text);
    int start = std::min(selStart(), lengthOf(chars));
    int length = std::min(selLength(), lengthOf(chars) - start);
    if (length == 0) {
        if (forward ? start >= lengthOf(chars) : start == 0) return std::nullopt;
        if (!forward) --start;
        length = 1;
    }
    chars.erase(chars.begin() + start, chars.begin() + start + length);
    return Change{encodeAll(chars), start};
}

}  // namespace vcl
