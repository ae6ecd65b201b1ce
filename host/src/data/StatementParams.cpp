/*
 * Finds the ":name" parameters of a statement and rewrites them for binding. One scanner copies
 * the text and calls back for each parameter, passing over quoted texts and comments; listing the
 * names and binding the values are two callbacks on it, so they agree on what a parameter is.
 */
#include "host/data/StatementParams.h"

#include <algorithm>
#include <cctype>

#include "strings/Names.h"
#include "strings/Utf8.h"
#include "wire/Value.h"

namespace host {

namespace {

// A digit cannot start a name, so the ":30" of an unquoted time is not a parameter.
bool startsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool continuesName(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Copies the statement, putting `replace(name)` in place of each parameter.
std::string rewriteParameters(std::string_view sql, const std::function<std::string(std::string_view)>& replace) {
    std::string out;
    std::size_t i = 0;
    // Copies up to the given position and moves there. The position may be npos, for a quote or
    // comment left open; it is cut to the statement's end.
    const auto copyThrough = [&](std::size_t end) {
        end = std::min(end, sql.size());
        out.append(sql.substr(i, end - i));
        i = end;
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote inside reads as two quoted texts in a row, which copies the same.
            const auto close = sql.find(c, i + 1);
            copyThrough(close == std::string_view::npos ? close : close + 1);
        } else if (sql.substr(i, 2) == "--") {
            copyThrough(sql.find('\n', i));
        } else if (sql.substr(i, 2) == "/*") {
            const auto end = sql.find("*/", i + 2);
            copyThrough(end == std::string_view::npos ? end : end + 2);
        } else if (sql.substr(i, 2) == "::") {
            // Both colons are taken at once; otherwise the second one in "x::date" would start a
            // parameter named "date".
            copyThrough(i + 2);
        } else if (c == ':' && i + 1 < sql.size() && startsName(sql[i + 1])) {
            std::size_t end = i + 1;
            while (end < sql.size() && continuesName(sql[end])) ++end;
            out += replace(sql.substr(i + 1, end - i - 1));
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

// Each name appears once, in the spelling and order of its first use.
std::vector<std::string> parameterNames(std::string_view statement) {
    std::vector<std::string> names;
    rewriteParameters(statement, [&](std::string_view name) {
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return strings::sameName(n, name); }))
            names.emplace_back(name);
        // The rewritten text is thrown away here, so the replacement does not matter.
        return std::string();
    });
    return names;
}

// Each occurrence gets its own placeholder and value, even for a repeated name: "A = :X OR B = :X"
// becomes "A = :p1 OR B = :p2" with the value of X twice. The values therefore stand in
// placeholder order, which binding by position relies on.
BoundStatement bindParameters(std::string_view statement, db::Kind kind,
                              const std::function<std::optional<std::string>(std::string_view name)>& valueOf) {
    BoundStatement bound;
    bound.text = rewriteParameters(statement, [&](std::string_view name) {
        const auto& value = bound.values.emplace_back(valueOf(name));
        std::string placeholder = ":p" + std::to_string(bound.values.size());
        if (kind != db::Kind::Firebird) return placeholder;
        // The cast gives the parameter a type and a length. "ABC" gives CAST(:p1 AS VARCHAR(3));
        // null and empty texts give length 1, as VARCHAR(0) is not valid.
        const std::size_t length = std::max<std::size_t>(1, value ? strings::utf8Length(*value) : 0);
        return "CAST(" + placeholder + " AS VARCHAR(" + std::to_string(length) + "))";
    });
    return bound;
}

}  // namespace host
