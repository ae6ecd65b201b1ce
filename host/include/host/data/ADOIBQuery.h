#pragma once
// TADOIBQuery: a read-only lookup query of the host's data module, with one statement per kind of
// database.
//
// The statement that runs is SQL_IB on Firebird, SQL_ORACLE on Oracle and SQL_MSSQL on Microsoft
// SQL Server, each when it is not empty, and otherwise (and on SQLite and PostgreSQL) SQL. Its
// parameters are texts, named in any of the statements; a parameter never given a value, or
// cleared, is null. Open runs the statement in a transaction of its own that is rolled back, and
// loads the whole result into the inner dataset Query, on its first row; Open on an open query
// does nothing, as callers close it before giving new values. The result fields, defined with
// addField, are read-only texts cut to their size and found by name without regard to letter
// case; without defined fields every column of the result becomes one.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Database.h"
#include "vcl/Component.h"
#include "vcl/data/ClientDataSet.h"

namespace host {

class TdtmDBGeral;

// A result field as the search dialogs show it.
struct LookupField {
    std::string name;
    int size = 0;  // characters; 0 when not set (no limit)
    std::string label;
    int displayWidth = 0;  // 0 when not set (the field's own default)
    bool visible = true;
};

class TParam {
public:
    explicit TParam(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setAsString(std::string value) { value_ = std::move(value); }
    void clear() { value_.reset(); }
    bool isNull() const { return !value_; }
    const std::optional<std::string>& value() const { return value_; }

private:
    std::string name_;
    std::optional<std::string> value_;
};

class TADOIBQuery : public vcl::Component {
public:
    TADOIBQuery(vcl::Component* owner, TdtmDBGeral& database);

    std::vector<std::string> SQL;
    std::vector<std::string> SQL_ORACLE;
    std::vector<std::string> SQL_MSSQL;
    std::vector<std::string> SQL_IB;

    // Defines a result field; while the query is closed.
    void addField(const LookupField& field);

    // Throws db::DatabaseError when no statement names the parameter.
    TParam& ParamByName(std::string_view name);

    void Open();
    void Close() { query_->close(); }
    bool Active() const { return query_->active(); }
    bool IsEmpty() const { return query_->isEmpty(); }
    vcl::Field& FieldByName(std::string_view name) const { return query_->fieldByName(name); }

    // The dataset behind the lookup's data source; the row a search dialog chooses in it is the
    // lookup's current row.
    vcl::ClientDataSet& Query() const { return *query_; }

    // The lines of the statement that runs on that kind of database.
    const std::vector<std::string>& statementFor(db::Kind kind) const;

private:
    std::string describe() const;

    TdtmDBGeral& database_;
    vcl::ClientDataSet* query_;  // owned by this component
    std::deque<TParam> params_;  // stable: ParamByName hands out references
};

}  // namespace host
