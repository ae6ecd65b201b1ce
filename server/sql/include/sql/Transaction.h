#pragma once
// One write transaction. On SQLite it takes the write lock at once (BEGIN IMMEDIATE), so that two
// writers queue on the busy timeout instead of one failing when it upgrades a read lock.
// Rolled back when it goes out of scope without commit().

#include <soci/soci.h>

#include "db/Database.h"

namespace server::sql {

class Transaction {
public:
    Transaction(soci::session& session, db::Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    soci::session& session_;
    bool open_ = true;
};

}  // namespace server::sql
