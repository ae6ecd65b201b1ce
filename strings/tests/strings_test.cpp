/*
 * Checks ASCII-only name folding and character-based text sizes, using accented letters whose
 * UTF-8 form takes two bytes.
 */
#include <gtest/gtest.h>

#include "strings/Names.h"
#include "strings/Utf8.h"

TEST(Names, FoldOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The prefix pair runs both ways round, so a comparison bounded by either argument alone would
    // fail.
    for (const Case& c : {Case{"CdFilial", "CDFILIAL", true}, Case{"cdfilial_1", "CDFILIAL_1", true},
                          Case{"CDFILIAL", "CDFILIA", false}, Case{"CDFILIA", "CDFILIAL", false}, Case{"", "", true},
                          Case{"@[`{", "`{@[", false},  // the neighbours of the letters
                          Case{"ação", "AÇÃO", false}, Case{"AÇÃO", "aÇÃo", true}})
        EXPECT_EQ(strings::sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(strings::upper("nrSeq_2 ação"), "NRSEQ_2 AçãO");
}

TEST(Utf8, LengthAndTruncateCountCharacters) {
    // Eight bytes but seven characters, as á takes two.
    EXPECT_EQ(strings::utf8Length("Análise"), 7u);
    EXPECT_EQ(strings::utf8Truncate("Análise", 3), "Aná");
    EXPECT_EQ(strings::utf8Truncate("Análise", 2), "An");
    EXPECT_EQ(strings::utf8Truncate("abc", 10), "abc");
    // A limit of zero is met at the first byte, before anything is counted.
    EXPECT_EQ(strings::utf8Truncate("abc", 0), "");
}
