/*
 * Runs a lookup query and hands its rows to a client dataset as text. The caller first defines the
 * fields and sets parameters by name; Open then picks the statement for the connected engine,
 * binds the values, reads through the data module and loads the result. The fields must be defined
 * before Open, because their sizes decide where texts are cut. Database errors carry the query's
 * name.
 */
#include "host/data/ADOIBQuery.h"

#include <algorithm>

#include "host/data/DataModule.h"
#include "host/data/ReadResult.h"
#include "host/data/StatementParams.h"
#include "strings/Names.h"
#include "strings/Utf8.h"

namespace host {

namespace {

// Lines are joined with line ends, not blanks, so that a "--" comment ends with its own line
// instead of swallowing the next.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

const std::vector<std::string>& orDefault(const std::vector<std::string>& dialect,
                                          const std::vector<std::string>& fallback) {
    // Only a list without lines counts as missing; one blank line is taken as the dialect's
    // statement.
    return dialect.empty() ? fallback : dialect;
}

// The result as the dataset takes it: every column a text, cut to its defined field's size.
wire::DataPacket textPacket(ResultSet result, const vcl::DataSet& fields) {
    wire::DataPacket packet;
    for (const auto& column : result.columns) {
        const vcl::Field* field = fields.findField(column.name);
        // A column without a defined field gets size 0, which below means that its text is not
        // cut.
        packet.fields.push_back({column.name, wire::FieldType::String, field ? field->size() : 0});
    }
    for (auto& row : result.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Nulls stay null, so the dataset can still tell them from empty texts.
            if (wire::isNull(row[c])) continue;
            const std::string text = wire::displayText(row[c]);
            const auto size = static_cast<std::size_t>(packet.fields[c].size);
            row[c] = size > 0 ? strings::utf8Truncate(text, size) : text;
        }
    }
    packet.rows = std::move(result.rows);
    return packet;
}

}  // namespace

TADOIBQuery::TADOIBQuery(vcl::Component* owner, TdtmDBGeral& database)
    : vcl::Component(owner), database_(database), query_(new vcl::ClientDataSet(this)) {}

void TADOIBQuery::addField(const LookupField& definition) {
    vcl::Field& field = query_->addStringField(definition.name, definition.size);
    if (!definition.label.empty()) field.setDisplayLabel(definition.label);
    if (definition.displayWidth > 0) field.setDisplayWidth(definition.displayWidth);
    field.setVisible(definition.visible);
    field.setReadOnly(true);
}

// An engine with a list of its own uses it when it is filled; SQLite and PostgreSQL always use the
// common SQL.
const std::vector<std::string>& TADOIBQuery::statementFor(db::Kind kind) const {
    switch (kind) {
        case db::Kind::Firebird: return orDefault(SQL_IB, SQL);
        case db::Kind::Oracle: return orDefault(SQL_ORACLE, SQL);
        case db::Kind::MSSQL: return orDefault(SQL_MSSQL, SQL);
        case db::Kind::SQLite:
        case db::Kind::PostgreSQL: break;
    }
    return SQL;
}

std::string TADOIBQuery::describe() const { return name().empty() ? std::string("lookup query") : name(); }

// Returns the parameter already made for the name, or makes one if a statement mentions it. All
// four statements are searched, so a caller may set a parameter that only another engine's text
// uses; Open asks just for the names in the chosen text. An unknown name throws rather than
// creating a value nothing would read.
TParam& TADOIBQuery::ParamByName(std::string_view name) {
    for (auto& param : params_)
        if (strings::sameName(param.name(), name)) return param;
    for (const auto* statement : {&SQL, &SQL_ORACLE, &SQL_MSSQL, &SQL_IB})
        for (const auto& known : parameterNames(joinLines(*statement)))
            if (strings::sameName(known, name)) return params_.emplace_back(known);
    throw db::DatabaseError(describe() + ": Parameter '" + std::string(name) + "' not found");
}

void TADOIBQuery::Open() {
    // An open query keeps its rows: new parameter values take effect only when it is opened again
    // after being closed.
    if (Active()) return;
    const auto bound =
        bindParameters(joinLines(statementFor(database_.kind())), database_.kind(), [&](std::string_view name) {
            const auto found = std::find_if(params_.begin(), params_.end(),
                                            [&](const TParam& p) { return strings::sameName(p.name(), name); });
            // A parameter the caller has not set is bound as null and raises no error.
            return found == params_.end() ? std::nullopt : found->value();
        });
    ResultSet result;
    try {
        result = database_.readPrepared(bound.text, bound.values);
    } catch (const db::DatabaseError& e) {
        throw db::DatabaseError(describe() + ": " + e.what());
    }
    // Reached only after a successful read, so a failed one leaves the dataset without new data.
    query_->setData(textPacket(std::move(result), *query_));
}

}  // namespace host
