/*
 * Pins down how named parameters are found in an SQL text and replaced by numbered placeholders.
 * The first test covers the finding alone; the other two feed a value callback to the binding and
 * compare both the rewritten text and the values.
 */
#include <gtest/gtest.h>

#include "host/data/StatementParams.h"

namespace {

TEST(StatementParams, NamesOutsideQuotesAndCommentsEachOnce) {
    EXPECT_EQ(host::parameterNames("SELECT * FROM T WHERE (A = :P_A OR :p_a = 'T') AND B = :P_B"),
              (std::vector<std::string>{"P_A", "P_B"}));
    // The newline ends the `--` comment, so the text from FROM on is read again; the double colon
    // of `A::text` starts no parameter.
    EXPECT_EQ(host::parameterNames("SELECT ':X', \"a:Y\", '' || ':Z' -- :W\n"
                                   "FROM T /* :V */ WHERE A::text = :REAL"),
              (std::vector<std::string>{"REAL"}));
    EXPECT_EQ(host::parameterNames("SELECT 'unclosed :X"), std::vector<std::string>{});
    // A colon before a space or a digit starts no name.
    EXPECT_EQ(host::parameterNames("SELECT : X, :1"), std::vector<std::string>{});
}

TEST(StatementParams, EveryAppearanceBindsItsOwnPlaceholder) {
    const auto valueOf = [](std::string_view name) -> std::optional<std::string> {
        if (name == "P_TODOS") return std::nullopt;
        return std::string("ação");
    };
    // P_TIPO appears twice and so takes :p1 and :p3, with its value listed twice.
    const auto bound =
        host::bindParameters("A = :P_TIPO OR (:P_TODOS = 'T' AND B = :P_TIPO)", db::Kind::SQLite, valueOf);
    EXPECT_EQ(bound.text, "A = :p1 OR (:p2 = 'T' AND B = :p3)");
    EXPECT_EQ(bound.values, (std::vector<std::optional<std::string>>{"ação", std::nullopt, "ação"}));
}

TEST(StatementParams, FirebirdPlaceholdersAreTextsOfTheirValuesLength) {
    const auto valueOf = [](std::string_view name) -> std::optional<std::string> {
        if (name == "N") return std::nullopt;
        return std::string(name == "E" ? "" : "ação");
    };
    const auto bound = host::bindParameters("PARAM(:N)P1 WHERE A = :V OR :E = 'T'", db::Kind::Firebird, valueOf);
    // "ação" counts as 4 characters, though UTF-8 needs 6 bytes for it; null and empty values
    // still get length 1.
    EXPECT_EQ(bound.text,
              "PARAM(CAST(:p1 AS VARCHAR(1)))P1 WHERE A = CAST(:p2 AS VARCHAR(4)) OR CAST(:p3 AS VARCHAR(1)) = 'T'");
}

}  // namespace
