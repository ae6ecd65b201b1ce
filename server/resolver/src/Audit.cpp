/*
 * Adds one row to AUDITORIA on the caller's session, so the line belongs to the same transaction
 * as the change it records.
 */
#include "Audit.h"

#include "sql/Query.h"
#include "strings/Utf8.h"

namespace server::resolver {

namespace {

void textOrNull(sql::Params& p, const wire::Value& v) {
    // A null stays null in the table, which keeps it distinct from an empty text.
    if (wire::isNull(v))
        p.null();
    else
        p.text(strings::utf8Truncate(wire::displayText(v), 4000));
}

}  // namespace

void writeAudit(soci::session& session, wire::DateTime when, const std::string& user, const AuditLine& line) {
    sql::Params p;
    // The binding order must follow the column list below.
    p.dateTime(when).text(line.table).text(strings::utf8Truncate(line.key, 200)).text(line.field);
    textOrNull(p, line.before);
    textOrNull(p, line.after);
    p.text(user);
    sql::execute(
        session,
        "INSERT INTO AUDITORIA (DTHRALTERACAO, NMTABELA, DSCHAVE, NMCAMPO, DSVALORANTIGO, DSVALORNOVO, NMUSUARIO) "
        "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7)",
        p);
}

}  // namespace server::resolver
