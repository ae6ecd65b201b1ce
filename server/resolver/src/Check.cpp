/*
 * Validates a change set against its mapping without touching the database. fieldMaps first
 * resolves the declared fields, and check then walks the rows with the resulting list, in which
 * index i stands for the same field as value i of a row. The first fault found throws
 * BadChangeSet, and a fault in a row is reported by its position counted from 1, so the second row
 * is "change 2".
 */
#include <cmath>

#include "FieldMaps.h"
#include "strings/Utf8.h"
#include "wire/Value.h"

namespace server::resolver {

namespace {

// The range of an INTEGER column on every supported database.
constexpr double lowestInteger = -2147483648.0;
constexpr double highestInteger = 2147483647.0;

// A number for a whole-number column, stored or compared, must be one it can hold: the value is
// bound as an integer, and a fraction cut off would find another row.
void checkWholeNumber(const wire::Value& value, const FieldMap& field, const std::string& where) {
    const auto* number = std::get_if<double>(&value);
    if (field.role == Role::Shown || field.column.type != schema::ColumnType::Integer || !number) return;
    // 3.0 passes, while 3.5 and 2147483648 throw. NaN fails the first comparison because it
    // differs even from itself, and infinity fails the range.
    if (*number != std::trunc(*number) || *number < lowestInteger || *number > highestInteger)
        throw BadChangeSet(where + ": " + field.name + " must be a whole number from -2147483648 to 2147483647");
}

// The size limit counts characters, not bytes: "ação" takes 6 bytes in UTF-8 and still fits a
// column of size 4. Shown fields are exempt because they are not written.
void checkValue(const wire::Value& value, const FieldMap& field, const std::string& where) {
    if (field.role == Role::Shown) return;
    const schema::Column& c = field.column;
    if (auto text = std::get_if<std::string>(&value);
        text && strings::utf8Length(*text) > static_cast<std::size_t>(c.size))
        throw BadChangeSet(where + ": " + field.name + " holds more than " + std::to_string(c.size) + " characters");
    checkWholeNumber(value, field, where);
}

// A null key must be stopped here: in SQL "column = null" is not true for any row, so the change
// would look as if its row had been deleted.
void checkKey(const wire::Row& values, const std::vector<const FieldMap*>& maps, const std::string& where) {
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i]->role == Role::Key && wire::isNull(values[i]))
            throw BadChangeSet(where + " has no value for its key field " + maps[i]->name);
}

}  // namespace

std::vector<const FieldMap*> fieldMaps(const Mapping& mapping, const wire::Delta& delta) {
    std::vector<const FieldMap*> maps;
    for (const auto& f : delta.fields) {
        const FieldMap* m = mapping.find(f.name);
        if (!m)
            throw BadChangeSet("the change set of " + mapping.table + " names the unknown field " +
                               wire::excerpt(f.name));
        // Only the type is compared; a differing declared size passes, since checkValue measures
        // the values themselves.
        if (f.type != schema::fieldOf(m->column).type)
            throw BadChangeSet("the change set of " + mapping.table + " declares " + f.name + " as " +
                               std::string(wire::typeName(f.type)));
        maps.push_back(m);
    }
    // Without this pass a missing key column would drop out of the WHERE condition: with CDFILIAL
    // given but NRSEQTPOPANA absent, a delete would hit the whole branch.
    for (const auto& f : mapping.fields)
        if (f.role == Role::Key && delta.fieldIndex(f.name) < 0)
            throw BadChangeSet("the change set of " + mapping.table + " lacks the key field " + f.name);
    return maps;
}

void check(const Mapping& mapping, const wire::Delta& delta) {
    const auto maps = fieldMaps(mapping, delta);
    for (std::size_t r = 0; r < delta.rows.size(); ++r) {
        const wire::DeltaRow& row = delta.rows[r];
        const std::string where = "change " + std::to_string(r + 1);
        if (row.status == wire::RowStatus::Inserted) {
            wire::Row values;
            // A field without a value counts as null, so an omitted key is caught by checkKey.
            for (const auto& v : row.current) values.push_back(v.value_or(wire::Null{}));
            checkKey(values, maps, where);
            for (std::size_t i = 0; i < maps.size(); ++i) checkValue(values[i], *maps[i], where);
        } else {
            // Original values locate the row, so the key must be complete and whole numbers exact;
            // text lengths do not matter for a comparison.
            checkKey(row.original, maps, where);
            for (std::size_t i = 0; i < maps.size(); ++i) checkWholeNumber(row.original[i], *maps[i], where);
        }
        if (row.status == wire::RowStatus::Modified)
            for (std::size_t i = 0; i < maps.size(); ++i) {
                // No current value means the field was left unchanged.
                if (!row.current[i]) continue;
                checkValue(*row.current[i], *maps[i], where);
                if (maps[i]->role == Role::Key && wire::isNull(*row.current[i]))
                    throw BadChangeSet(where + " sets its key field " + maps[i]->name + " to null");
            }
    }
}

}  // namespace server::resolver
