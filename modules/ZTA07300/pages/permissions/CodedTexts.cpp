/*
 * Translates both ways between stored codes and shown texts by scanning a code list in order, so
 * the first match wins. Texts are looked up in the message table at each call, and a value that
 * matches nothing gives an empty string.
 */
#include "pages/permissions/CodedTexts.h"

#include <algorithm>

#include "host/forms/Messages.h"

namespace zta07300 {

namespace {

bool isLetterOf(const CodedText& coded, char32_t key) {
    return std::ranges::any_of(coded.letters, [key](char letter) { return key == static_cast<char32_t>(letter); });
}

}  // namespace

std::string codedText(const host::TMessages& messages, std::span<const CodedText> codes, std::string_view stored) {
    for (const CodedText& coded : codes)
        if (stored == coded.code) return messages.Msg(coded.code);
    return {};
}

// A letter counts only as the whole entry: against kAnalysisSituations "q" gives "1", while "qa"
// can match only a full text.
std::string codeOfEntry(const host::TMessages& messages, std::span<const CodedText> codes, std::string_view entry) {
    for (const CodedText& coded : codes)
        if (entry == messages.Msg(coded.code) ||
            (entry.size() == 1 && isLetterOf(coded, static_cast<unsigned char>(entry[0]))))
            return coded.code;
    return {};
}

bool keptKey(std::span<const CodedText> codes, char32_t key) {
    constexpr char32_t backspace = 8, enter = 13, escape = 27;
    if (key == backspace || key == enter || key == escape) return true;
    return std::ranges::any_of(codes, [key](const CodedText& coded) { return isLetterOf(coded, key); });
}

}  // namespace zta07300
