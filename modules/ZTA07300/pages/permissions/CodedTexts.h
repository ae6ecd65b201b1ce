#pragma once
// Fields that store a short code but show, offer and accept a text: the text of the message key
// equal to the code, or one of the code's two shortcut letters typed alone.
#include <span>
#include <string>
#include <string_view>

namespace host {
class TMessages;
}

namespace zta07300 {

struct CodedText {
    const char* code;  // the stored value, also the key of its text in the message table
    char letters[2];
};

// The authorisation types of an operator group, in the order an entry is tested.
inline constexpr CodedText kAuthorisationTypes[] = {
    {"ALTC", {'a', 'A'}}, {"CANA", {'c', 'C'}}, {"AUPA", {'p', 'P'}}, {"EXCA", {'e', 'E'}}, {"IEIA", {'i', 'I'}},
};

// The situations of an analysis, in the order an entry is tested.
inline constexpr CodedText kAnalysisSituations[] = {
    {"1", {'Q', 'q'}},
    {"2", {'A', 'a'}},
    {"3", {'R', 'r'}},
};

// The text shown for a stored value: its code's text, or empty for any other value.
std::string codedText(const host::TMessages& messages, std::span<const CodedText> codes, std::string_view stored);

// The code an entry stands for: the first whose full text (exactly) or one of whose letters the
// entry is; empty when it is none of them.
std::string codeOfEntry(const host::TMessages& messages, std::span<const CodedText> codes, std::string_view entry);

// Whether a key typed into a coded cell is kept: Backspace, Enter, Escape and the codes' letters.
bool keptKey(std::span<const CodedText> codes, char32_t key);

}  // namespace zta07300
