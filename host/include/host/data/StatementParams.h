#pragma once
// Named parameters in statement texts: ":NAME" outside quoted texts, quoted names and comments;
// "::" (a PostgreSQL cast) is no parameter. Names compare without regard to letter case.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Database.h"

namespace host {

// Each parameter once, in the order of its first appearance.
std::vector<std::string> parameterNames(std::string_view statement);

struct BoundStatement {
    std::string text;
    std::vector<std::optional<std::string>> values;  // one per placeholder, in order; null as nullopt
};

// The statement as it is sent to an engine of that kind: every appearance of a parameter becomes a
// placeholder of its own with the parameter's value, so that a name used twice binds twice (one
// binding for two places fails on Firebird). On Firebird each placeholder is also cast to a text of
// its value's length: the engine would otherwise type it after its surroundings, refusing a null
// where it infers a value that cannot be null, and a text longer than the column it is compared to.
BoundStatement bindParameters(std::string_view statement, db::Kind kind,
                              const std::function<std::optional<std::string>(std::string_view name)>& valueOf);

}  // namespace host
