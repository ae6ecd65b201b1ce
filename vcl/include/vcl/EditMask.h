#pragma once
// An edit mask as the original platform writes it: "<mask>;<save literals>;<blank>".
// Mask characters: 'L'/'l' letter, 'A'/'a' letter or digit, 'C'/'c' any character, '0'/'9' digit,
// '#' digit or sign (upper case required, lower case optional); '>' upper-cases and '<' lower-cases
// what follows, "<>" stops converting, '\' takes the next character literally, '!' is ignored;
// anything else is a literal. Only masks whose literals are not stored (";0") may hold literals:
// the text then holds just the characters typed into the slots.
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class EditMask {
public:
    EditMask() = default;
    // Throws EInvalidOperation for a mask that stores literals or has a bad save-literals field.
    explicit EditMask(std::string_view mask);

    bool empty() const { return slots_.empty(); }
    std::size_t slotCount() const { return slots_.size(); }
    char32_t blank() const { return blank_; }
    // Whether the character may fill the slot at this position; applies the slot's case.
    bool accepts(std::size_t position, char32_t& key) const;
    // A text set by code: each character gets its slot's case; characters beyond the slots are cut.
    std::string format(std::string_view text) const;

private:
    enum class Kind { Letter, LetterOrDigit, Any, Digit, DigitOrSign };
    enum class Case { Keep, Upper, Lower };
    struct Slot {
        Kind kind;
        Case letterCase;
    };
    std::vector<Slot> slots_;
    char32_t blank_ = '_';
};

}  // namespace vcl
