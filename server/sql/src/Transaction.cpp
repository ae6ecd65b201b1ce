#include "sql/Transaction.h"

namespace server::sql {

Transaction::Transaction(soci::session& session, db::Kind kind) : session_(session) {
    session_ << (kind == db::Kind::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        session_ << "ROLLBACK";
    } catch (const soci::soci_error&) {
        // The connection is gone; the database drops the transaction with it.
    }
}

void Transaction::commit() {
    session_ << "COMMIT";
    open_ = false;
}

}  // namespace server::sql
