#include "vcl/EditMask.h"

#include "Letters.h"
#include "strings/Utf8.h"
#include "vcl/Exceptions.h"

namespace vcl {
namespace {

// The mask split at its unescaped semicolons.
std::vector<std::u32string> splitFields(std::string_view mask) {
    std::vector<std::u32string> fields(1);
    const auto chars = strings::utf8Decode(mask);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '\\' && i + 1 < chars.size()) {
            fields.back() += chars[i];
            fields.back() += chars[++i];
        } else if (chars[i] == ';') {
            fields.emplace_back();
        } else {
            fields.back() += chars[i];
        }
    }
    return fields;
}

}  // namespace

EditMask::EditMask(std::string_view mask) {
    const auto fields = splitFields(mask);
    // A missing second field counts as storing literals. "00/00" is therefore refused below, while
    // "00/00;0" is accepted with four digit slots.
    const bool saveLiterals = fields.size() < 2 || fields[1] != U"0";
    if (fields.size() >= 2 && fields[1] != U"0" && fields[1] != U"1")
        throw EInvalidOperation("Invalid edit mask \"" + std::string(mask) + "\": the second field must be 0 or 1");
    if (fields.size() >= 3 && !fields[2].empty()) blank_ = fields[2].front();

    // The case in force is copied into each slot as it is added: ">L<LL;0" makes one upper-case
    // slot and two lower-case ones.
    Case letterCase = Case::Keep;
    bool literals = false;
    const std::u32string& body = fields[0];
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char32_t c = body[i];
        switch (c) {
            case '>': letterCase = Case::Upper; break;
            case '<':
                // "<>" is a single sign that ends case conversion, so the second character is
                // skipped here and not read as upper case.
                if (i + 1 < body.size() && body[i + 1] == '>') {
                    letterCase = Case::Keep;
                    ++i;
                } else {
                    letterCase = Case::Lower;
                }
                break;
            // Accepted without effect.
            case '!': break;
            case '\\':
                // Steps over the escaped character, so "\L" adds no slot; a backslash at the very
                // end just ends the loop.
                ++i;
                literals = true;
                break;
            // Both spellings make the same slot: no difference is kept between a required and an
            // optional character.
            case 'L':
            case 'l': slots_.push_back({Kind::Letter, letterCase}); break;
            case 'A':
            case 'a': slots_.push_back({Kind::LetterOrDigit, letterCase}); break;
            case 'C':
            case 'c': slots_.push_back({Kind::Any, letterCase}); break;
            case '0':
            case '9': slots_.push_back({Kind::Digit, letterCase}); break;
            case '#': slots_.push_back({Kind::DigitOrSign, letterCase}); break;
            default: literals = true; break;
        }
    }
    if (literals && saveLiterals)
        throw EInvalidOperation("Edit mask \"" + std::string(mask) + "\" stores literals, which is not supported");
}

bool EditMask::accepts(std::size_t position, char32_t& key) const {
    if (position >= slots_.size()) return false;
    const Slot& slot = slots_[position];
    bool fits = false;
    switch (slot.kind) {
        case Kind::Letter: fits = letters::isLetter(key); break;
        case Kind::LetterOrDigit: fits = letters::isLetter(key) || letters::isDigit(key); break;
        case Kind::Any: fits = true; break;
        case Kind::Digit: fits = letters::isDigit(key); break;
        case Kind::DigitOrSign: fits = letters::isDigit(key) || key == '+' || key == '-'; break;
    }
    if (!fits) return false;
    if (slot.letterCase == Case::Upper) key = letters::toUpper(key);
    if (slot.letterCase == Case::Lower) key = letters::toLower(key);
    return true;
}

std::string EditMask::format(std::string_view text) const {
    std::string out;
    const auto chars = strings::utf8Decode(text);
    for (std::size_t i = 0; i < chars.size() && i < slots_.size(); ++i) {
        char32_t c = chars[i];
        if (slots_[i].letterCase == Case::Upper) c = letters::toUpper(c);
        if (slots_[i].letterCase == Case::Lower) c = letters::toLower(c);
        strings::utf8Append(out, c);
    }
    return out;
}

}  // namespace vcl
