/*
 * Checks name folding and the UTF-8 functions on small tables and single examples. The largest
 * table sends every text through decoding, validation, length and repair, so that the four are
 * held to the same idea of a character. The text streamed after an expectation identifies the
 * failing row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strings/Names.h"
#include "strings/Utf8.h"

TEST(Names, FoldOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The punctuation row guards against folding by flipping bit 0x20 alone, which would equate @
    // with ` and [ with {. In the last row only a and o differ in case, so it matches although Ç
    // and Ã are not folded.
    for (const Case& c : {Case{"CdFilial", "CDFILIAL", true}, Case{"cdfilial_1", "CDFILIAL_1", true},
                          Case{"CDFILIAL", "CDFILIA", false}, Case{"CDFILIA", "CDFILIAL", false}, Case{"", "", true},
                          Case{"@[`{", "`{@[", false},  // the neighbours of the letters
                          Case{"ação", "AÇÃO", false}, Case{"AÇÃO", "aÇÃo", true}})
        EXPECT_EQ(strings::sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(strings::upper("nrSeq_2 ação"), "NRSEQ_2 AçãO");
}

TEST(Utf8, LengthAndTruncateCountCharacters) {
    EXPECT_EQ(strings::utf8Length("Análise"), 7u);
    // The cut falls after four bytes, because á takes two.
    EXPECT_EQ(strings::utf8Truncate("Análise", 3), "Aná");
    EXPECT_EQ(strings::utf8Truncate("Análise", 2), "An");
    EXPECT_EQ(strings::utf8Truncate("abc", 10), "abc");
    EXPECT_EQ(strings::utf8Truncate("abc", 0), "");
}

// Each text's characters as decoded: a bad byte is one U+FFFD; the text is valid when none is bad.
TEST(Utf8, GoodAndBadSequences) {
    constexpr char32_t bad = strings::kReplacementCharacter;
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> characters;
        bool valid;
    };
    // A refused lead byte does not take its followers along: in E0 80 AF the lead is bad, then 80
    // and AF are strays, hence three replacements.
    const Case cases[] = {
        {"ascii", "aZ~", {'a', 'Z', '~'}, true},
        {"two bytes", "\xc3\xa7", {0xE7}, true},
        {"three bytes", "\xe2\x82\xac", {0x20AC}, true},
        {"four bytes", "\xf0\x9f\x98\x80", {0x1F600}, true},
        {"highest", "\xf4\x8f\xbf\xbf", {0x10FFFF}, true},
        {"lowest three bytes", "\xe0\xa0\x80", {0x800}, true},
        {"the replacement character itself", "\xef\xbf\xbd", {bad}, true},
        {"overlong two bytes", "\xc0\xaf", {bad, bad}, false},
        {"overlong three bytes", "\xe0\x80\xaf", {bad, bad, bad}, false},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", {bad, bad, bad, bad}, false},
        {"surrogate", "\xed\xa0\x80", {bad, bad, bad}, false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", {bad, bad, bad, bad}, false},
        {"no such lead byte", "\xf5\x80", {bad, bad}, false},
        {"truncated at the end", "a\xe2\x82", {'a', bad, bad}, false},
        {"truncated before ascii", "\xe2\x82z", {bad, bad, 'z'}, false},
        {"stray continuation", "\x80x", {bad, 'x'}, false},
        {"latin-1 byte", "caf\xe9", {'c', 'a', 'f', bad}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strings::utf8Decode(c.text), c.characters) << c.what;
        EXPECT_EQ(strings::utf8Valid(c.text), c.valid) << c.what;
        EXPECT_EQ(strings::utf8Length(c.text), c.characters.size()) << c.what;
        std::string encoded;
        // Built from the expected characters, not from utf8Decode's result, so the repair check
        // does not depend on the decoder.
        for (char32_t ch : c.characters) strings::utf8Append(encoded, ch);
        EXPECT_EQ(strings::utf8Repaired(c.text), encoded) << c.what;
        // Bad text cannot come back unchanged: the lone E9 is encoded as EF BF BD.
        if (c.valid) {
            EXPECT_EQ(encoded, c.text) << c.what << " encodes back to itself";
        }
    }
}

TEST(Utf8, TruncateCountsABadByteAsOneCharacter) {
    // Truncation counts the bad FF but keeps it as it is, without replacing it.
    EXPECT_EQ(strings::utf8Truncate("\xff\xc3\xa7x", 2), "\xff\xc3\xa7");
    // The second character is E2 alone, since its sequence is cut short; the 82 after it would be
    // a third.
    EXPECT_EQ(strings::utf8Truncate("\xe2\x82\xac\xe2\x82", 2), "\xe2\x82\xac\xe2");
}

TEST(Utf8, EncodingANonCharacterGivesTheReplacement) {
    // The first surrogate, then the first value beyond the Unicode range.
    EXPECT_EQ(strings::utf8Encode(0xD800), "\xef\xbf\xbd");
    EXPECT_EQ(strings::utf8Encode(0x110000), "\xef\xbf\xbd");
}
