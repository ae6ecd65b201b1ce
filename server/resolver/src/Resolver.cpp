/*
 * Turns the rows of a change set into INSERT, UPDATE and DELETE statements and their audit lines.
 * apply checks the whole set, then hands the rows in order to one Writer, whose methods share the
 * session, the field maps and the time and user of the audit. Table and column names in the SQL
 * come from the mapping, while values are bound through sql::Params and appear as :p1, :p2 and so
 * on. Audit lines are written after their statement has succeeded, on the same session.
 */
#include <cmath>

#include "Audit.h"
#include "db/Dialect.h"
#include "FieldMaps.h"
#include "sql/Errors.h"
#include "sql/Query.h"

namespace server::resolver {

namespace {

using wire::DeltaRow;
using wire::Row;
using wire::Value;

// Applies the rows of one change set; each method applies one row or throws.
class Writer {
public:
    // Keeps references to the session, mapping and user and pointers obtained from the mapping, so
    // a Writer must not outlive the call of apply that made it.
    Writer(soci::session& session, const Mapping& mapping, const wire::Delta& delta, wire::DateTime now,
           const std::string& user)
        : session_(session),
          mapping_(mapping),
          maps_(fieldMaps(mapping, delta)),
          now_(now),
          user_(user),
          lockRows_(db::dialectOf(session).locksRows) {}

    void insert(const DeltaRow& row) {
        Row values;
        // A field without a value is inserted as an explicit null, which means a column default
        // would not take effect for it.
        for (const auto& v : row.current) values.push_back(v.value_or(wire::Null{}));
        const std::string key = keyText(values);
        // The two lists grow together so that names and placeholders pair up: three stored fields
        // of TIPOOPERANA give "(CDFILIAL, NRSEQTPOPANA, CDTIPOOPER) VALUES (:p1, :p2, :p3)".
        std::string columns, placeholders;
        sql::Params p;
        for (std::size_t i = 0; i < maps_.size(); ++i) {
            if (maps_[i]->role == Role::Shown) continue;
            columns += (columns.empty() ? "" : ", ") + maps_[i]->name;
            placeholders += (placeholders.empty() ? "" : ", ") + placeholder(bind(p, values[i], *maps_[i]));
        }
        run("INSERT INTO " + mapping_.table + " (" + columns + ") VALUES (" + placeholders + ")", p, key);
        // A null gets no audit line, as the value before and after would be the same.
        for (std::size_t i = 0; i < maps_.size(); ++i)
            if (maps_[i]->role != Role::Shown && !wire::isNull(values[i]))
                writeAudit(session_, now_, user_, {mapping_.table, key, maps_[i]->name, wire::Null{}, values[i]});
    }

    // The row is found by its key alone: changes another user made to its other fields do not stop
    // the deletion, but they do show in the audit, which takes its values from the table and not
    // from the change set.
    void remove(const DeltaRow& row) {
        const std::string key = keyText(row.original);
        // Read what is stored first, so that the audit keeps the values the row really had.
        sql::Params p;
        const std::string where = keyCondition(p, row.original);
        std::vector<wire::FieldDef> fields;
        std::string columns;
        for (const auto& f : mapping_.fields)
            if (f.role != Role::Shown) {
                fields.push_back(schema::fieldOf(f.column));
                fields.back().size = 0;
                columns += (columns.empty() ? "" : ", ") + f.name;
            }
        // Where the dialect locks rows, FOR UPDATE keeps other sessions from changing the row
        // between this read and the DELETE, so the audited values are the deleted ones.
        const auto stored = sql::queryPacket(
            session_,
            "SELECT " + columns + " FROM " + mapping_.table + " WHERE " + where + (lockRows_ ? " FOR UPDATE" : ""), p,
            fields);
        if (stored.rows.empty()) throw Refused(goneMessage(key));
        // The DELETE has its own parameters, so the key is bound again and numbered from :p1.
        sql::Params d;
        run("DELETE FROM " + mapping_.table + " WHERE " + keyCondition(d, row.original), d, key);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!wire::isNull(stored.rows[0][i]))
                writeAudit(session_, now_, user_,
                           {mapping_.table, key, fields[i].name, stored.rows[0][i], wire::Null{}});
    }

    void modify(const DeltaRow& row) {
        const std::string key = keyText(row.original);
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < maps_.size(); ++i)
            if (row.current[i] && maps_[i]->role != Role::Shown) changed.push_back(i);
        // With only shown fields changed there is nothing to store, and an UPDATE without
        // assignments would not be valid SQL.
        if (changed.empty()) return;
        // Assignments, key and original values share one parameter list. Changing CDTIPOOPER of
        // the row 0001, 3 gives "SET CDTIPOOPER = :p1 WHERE CDFILIAL = :p2 AND NRSEQTPOPANA = :p3
        // AND CDTIPOOPER = :p4", with the new value in :p1 and the old one in :p4.
        sql::Params p;
        std::string assignments;
        for (std::size_t i : changed)
            assignments += (assignments.empty() ? "" : ", ") + maps_[i]->name + " = " +
                           placeholder(bind(p, *row.current[i], *maps_[i]));
        std::string where = keyCondition(p, row.original);
        // Key fields are skipped because keyCondition already compares their originals. Fields
        // left unchanged are not compared either, so two users can change different fields of one
        // row and both changes stand.
        for (std::size_t i : changed)
            if (maps_[i]->role != Role::Key) where += " AND " + stillStands(p, row.original[i], *maps_[i]);
        // No updated row means that it is gone or that a changed field has another value by now; a
        // second query by key alone tells which, to choose the message.
        if (run("UPDATE " + mapping_.table + " SET " + assignments + " WHERE " + where, p, key) != 1) {
            sql::Params e;
            const std::string byKey = keyCondition(e, row.original);
            const bool exists = !sql::queryPacket(session_, "SELECT 1 FROM " + mapping_.table + " WHERE " + byKey, e,
                                                  {{"ONE", wire::FieldType::Float, 0}})
                                     .rows.empty();
            throw Refused(exists ? "Outro usuário alterou " + mapping_.description + " (" + key +
                                       ") depois que os dados foram carregados. Recarregue os dados e refaça a "
                                       "alteração."
                                 : goneMessage(key));
        }
        // The lines carry the key the row had before the update, even when the key itself was
        // changed.
        for (std::size_t i : changed)
            writeAudit(session_, now_, user_, {mapping_.table, key, maps_[i]->name, row.original[i], *row.current[i]});
    }

private:
    static std::string placeholder(std::size_t n) { return ":p" + std::to_string(n); }

    // Binds a value for a column; answers its placeholder number.
    static std::size_t bind(sql::Params& p, const Value& v, const FieldMap& f) {
        const double* number = std::get_if<double>(&v);
        // The cast loses nothing, since check has admitted only whole numbers in the range of the
        // column.
        if (number && f.column.type == schema::ColumnType::Integer)
            p.integer(static_cast<long long>(*number));
        else
            p.value(v);
        return p.size();
    }

    std::string keyCondition(sql::Params& p, const Row& values) {
        std::string where;
        for (std::size_t i = 0; i < maps_.size(); ++i)
            if (maps_[i]->role == Role::Key)
                where += (where.empty() ? "" : " AND ") + maps_[i]->name + " = " +
                         placeholder(bind(p, values[i], *maps_[i]));
        return where;
    }

    // The condition that a field still holds its original value.
    std::string stillStands(sql::Params& p, const Value& original, const FieldMap& f) {
        // "= NULL" is not true even for a null, so a null original needs its own test.
        if (wire::isNull(original)) return f.name + " IS NULL";
        if (auto number = std::get_if<double>(&original); number && f.column.type == schema::ColumnType::Number) {
            const std::string value = placeholder(bind(p, original, f));
            // The tolerance follows the size of the value but does not fall below 1e-9: an
            // original of 250.5 allows a difference of 2.505e-7, one of 0.2 allows 1e-9. It is
            // bound last, so p.size() below is its placeholder number.
            p.number(1e-9 * std::max(1.0, std::fabs(*number)));
            return "ABS(" + f.name + " - " + value + ") <= " + placeholder(p.size());
        }
        return f.name + " = " + placeholder(bind(p, original, f));
    }

    // Key fields appear in the order of the change set, as in "CDFILIAL=0001, NRSEQTPOPANA=3"; the
    // same text goes into messages and the audit.
    std::string keyText(const Row& values) const {
        std::string text;
        for (std::size_t i = 0; i < maps_.size(); ++i)
            if (maps_[i]->role == Role::Key)
                text += (text.empty() ? "" : ", ") + maps_[i]->name + "=" + wire::displayText(values[i]);
        return text;
    }

    std::string goneMessage(const std::string& key) const {
        return "Outro usuário excluiu " + mapping_.description + " (" + key +
               ") depois que os dados foram carregados. Recarregue os dados.";
    }

    // Runs a statement, turning what the database refuses into a message for the user.
    long long run(const std::string& statement, sql::Params& p, const std::string& key) {
        try {
            // Answers the count of affected rows, by which modify notices that its conditions
            // matched nothing.
            return sql::execute(session_, statement, p);
        } catch (const soci::soci_error& e) {
            switch (sql::classify(e)) {
                case sql::Failure::Duplicate: throw Refused(mapping_.duplicateMessage + " (" + key + ")");
                case sql::Failure::MissingReference: throw Refused(mapping_.referenceMessage + " (" + key + ")");
                case sql::Failure::InvalidValue:
                    throw Refused("Valor inválido para " + mapping_.description + " (" + key + ").");
                case sql::Failure::Busy:  // the caller answers busy, whatever the statement
                case sql::Failure::Other: throw;
            }
            throw;
        }
    }

    soci::session& session_;
    const Mapping& mapping_;
    // Entry i describes value i of a row, in current and original alike.
    std::vector<const FieldMap*> maps_;
    wire::DateTime now_;
    const std::string& user_;
    bool lockRows_;
};

}  // namespace

void apply(soci::session& session, const Mapping& mapping, const wire::Delta& delta, wire::DateTime now,
           const std::string& user) {
    // Checking first means a fault in the last row is found before the first one is written.
    check(mapping, delta);
    Writer writer(session, mapping, delta, now, user);
    // The order of the rows counts: one that reuses a unique value must come after the one that
    // frees it.
    for (const DeltaRow& row : delta.rows) {
        switch (row.status) {
            case wire::RowStatus::Inserted: writer.insert(row); break;
            case wire::RowStatus::Modified: writer.modify(row); break;
            case wire::RowStatus::Deleted: writer.remove(row); break;
        }
    }
}

}  // namespace server::resolver
