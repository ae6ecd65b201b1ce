/*
 * Sets SQLite's process-wide options once, on the first call; SQLite takes them only before it is
 * initialized.
 */
#include "sql/SqliteProcess.h"

#include <soci/sqlite3/soci-sqlite3.h>

namespace server::sql {

void prepareSqliteForThreads() {
    static const int once = [] {
        sqlite_api::sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite_api::sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    }();
    (void)once;
}

}  // namespace server::sql
