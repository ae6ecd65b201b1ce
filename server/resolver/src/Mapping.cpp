/*
 * Builds a mapping from the catalog's table description and looks up its fields by name.
 */
#include "resolver/Mapping.h"

#include <algorithm>

#include "strings/Names.h"

namespace server::resolver {

// The pointer leads into `fields`, so it holds only while that vector is unchanged.
const FieldMap* Mapping::find(std::string_view name) const {
    for (const auto& f : fields)
        if (strings::sameName(f.name, name)) return &f;
    return nullptr;
}

Mapping mapTable(std::string_view tableName, std::string description, std::string duplicateMessage,
                 std::string referenceMessage, std::vector<schema::Column> shown) {
    const schema::Table& t = schema::table(tableName);
    Mapping m{t.name, std::move(description), std::move(duplicateMessage), std::move(referenceMessage), {}};
    for (const auto& c : t.columns) {
        const bool key = std::find(t.primaryKey.begin(), t.primaryKey.end(), c.name) != t.primaryKey.end();
        m.fields.push_back({c.name, key ? Role::Key : Role::Stored, c});
    }
    // Shown fields come after the table's columns, so for a name in both lists find answers the
    // column.
    for (auto& c : shown) m.fields.push_back({c.name, Role::Shown, std::move(c)});
    return m;
}

}  // namespace server::resolver
