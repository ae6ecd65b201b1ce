/*
 * Checks the host's text table through hostText: every value below Count yields a non-empty text
 * unlike the others, and placeholder values are filled in by position.
 */
#include <set>

#include <gtest/gtest.h>

#include "host/Texts.h"

namespace host {
namespace {

TEST(HostTexts, EveryTextHasOneEntryOfItsOwn) {
    std::set<std::string_view> seen;
    for (int i = 0; i < static_cast<int>(HostText::Count); ++i) {
        const std::string_view text = hostText(static_cast<HostText>(i));
        EXPECT_FALSE(text.empty()) << "text " << i << " has no entry";
        seen.insert(text);
    }
    // The set compares characters, not addresses, so two entries with the same wording fail too.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(HostText::Count)) << "two texts share one entry";
}

TEST(HostTexts, ValuesTakeThePlaceholdersInOrder) {
    EXPECT_EQ(hostText(HostText::NetWhere, {"rdmParamCQ", "10.0.0.1", "8080"}), "rdmParamCQ em 10.0.0.1:8080");
}

}  // namespace
}  // namespace host
