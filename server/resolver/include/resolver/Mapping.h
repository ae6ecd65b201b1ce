#pragma once
// The server's own mapping of a dataset's change set to its table: which fields the packet carries,
// which of them are the key, which are stored and which are only shown (read from another table
// when the packet is built). A name the mapping does not know never reaches SQL.

#include <string>
#include <vector>

#include "schema/Catalog.h"

namespace server::resolver {

enum class Role { Key, Stored, Shown };

struct FieldMap {
    std::string name;
    Role role = Role::Stored;
    schema::Column column;  // the stored column (for shown fields, the type the packet carries)
};

struct Mapping {
    std::string table;
    std::string description;       // what a row is, with its article, for messages: "o registro de controle"
    std::string duplicateMessage;  // a row with the same key or unique fields exists
    std::string referenceMessage;  // a code the row refers to does not exist
    std::vector<FieldMap> fields;

    const FieldMap* find(std::string_view name) const;
};

// A mapping for a table of the catalog: its columns are stored (its primary key is the key), and the
// shown fields, given with their packet type, are accepted in change sets but never stored.
Mapping mapTable(std::string_view table, std::string description, std::string duplicateMessage,
                 std::string referenceMessage, std::vector<schema::Column> shown = {});

}  // namespace server::resolver
