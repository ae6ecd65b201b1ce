/*
 * Pins down wire values at their edges: date arithmetic around day zero, strict ISO parsing, and
 * display text.
 */
#include <gtest/gtest.h>

#include "wire/Value.h"

using namespace wire;

TEST(DateTime, DayZeroAndIsoRoundTrip) {
    EXPECT_EQ(DateTime::fromParts(1899, 12, 30).ms, 0);
    EXPECT_DOUBLE_EQ(DateTime::fromParts(1899, 12, 31, 12).days(), 1.5);
    // The second text is one millisecond before day zero, so ms must go negative and still format
    // correctly.
    for (const char* text : {"2026-12-18T09:48:45.123", "1899-12-29T23:59:59.999", "2000-02-29T00:00:00.000"})
        EXPECT_EQ(DateTime::parseIso(text).iso(), text);
}

TEST(DateTime, RefusesMalformedAndImpossibleDates) {
    // The last text has every separator in place, so only digit checks can reject it.
    for (const char* text : {"2026-12-18", "2026-13-01T00:00:00.000", "2026-02-30T00:00:00.000",
                             "2026-12-18T24:00:00.000", "2026-12-18 10:00:00.000", "abcd-ef-ghTij:kl:mn.opq"})
        EXPECT_THROW(DateTime::parseIso(text), WireError) << text;
}

TEST(DisplayText, NullIsEmptyAndNumbersAreShort) {
    EXPECT_EQ(displayText(Null{}), "");
    EXPECT_EQ(displayText(std::string("")), "");
    EXPECT_EQ(displayText(120.0), "120");
    EXPECT_EQ(displayText(0.1), "0.1");
    // Display form uses a space, which parseIso refuses.
    EXPECT_EQ(displayText(DateTime::fromParts(2026, 1, 2, 3, 4, 5)), "2026-01-02 03:04:05");
}
