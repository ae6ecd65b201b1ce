/*
 * Checks the table of library texts: each number below Count must yield a text that is neither
 * empty nor shared, and values must fill the placeholders from left to right without being
 * searched for placeholders themselves.
 */
#include <set>

#include <gtest/gtest.h>

#include "vcl/Texts.h"

namespace vcl {
namespace {

TEST(LibraryTexts, EveryTextHasOneEntryOfItsOwn) {
    std::set<std::string_view> seen;
    for (int i = 0; i < static_cast<int>(LibText::Count); ++i) {
        const std::string_view text = libText(static_cast<LibText>(i));
        EXPECT_FALSE(text.empty()) << "text " << i << " has no entry";
        // A set keeps equal texts once, so a repeated one makes the final size fall short.
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(LibText::Count)) << "two texts share one entry";
}

TEST(LibraryTexts, ValuesTakeThePlaceholdersInOrder) {
    EXPECT_EQ(libText(LibText::FieldReadOnly, {"CDFILIAL"}), "O campo 'CDFILIAL' não pode ser modificado");
    EXPECT_EQ(libText(LibText::PacketRowSize, {"1", "2", "3"}), "A linha 1 tem 2 valores; esperados 3");
    EXPECT_EQ(libText(LibText::InvalidDateTime, {"31/02/2026 %s"}), "'31/02/2026 %s' não é uma data e hora válida")
        << "a value's own %s stays as it is";
}

}  // namespace
}  // namespace vcl
