#include <gtest/gtest.h>

#include "host/forms/Consiste.h"

namespace {

using namespace host;

TEST(ConsisteText, EmptyStringIsTrueForEmptyAndBlankTextOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {" ", true}, {"  \t ", true}, {"0", false}, {" 1 ", false}, {"S", false},
    };
    for (const auto& [text, empty] : cases) EXPECT_EQ(Consiste::EmptyString(text), empty) << '"' << text << '"';
}

TEST(ConsisteText, AjustaZeroPadsCodesToTheWidth) {
    struct Case {
        const char* code;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"1", 4, "0001"},    {"5", 2, "05"},        {"12", 4, "0012"}, {"AB", 4, "00AB"},
        {"0001", 4, "0001"}, {"12345", 4, "12345"}, {"", 4, ""},       {"   ", 4, ""},
        {" 7 ", 3, "007"},   {"7", 0, "7"},         {"ÁB", 3, "0ÁB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Consiste::Ajusta(c.code, c.width), c.expected) << '"' << c.code << "\" width " << c.width;
}

}  // namespace
