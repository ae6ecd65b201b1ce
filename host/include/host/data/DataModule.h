#pragma once
// dtmDBGeral, the host's data module: it owns the one database session that the host's lookups and
// its local cache read through, with the lookups' prepared statements, and knows which kind of
// database that session reaches.

#include <functional>
#include <memory>
#include <soci/soci.h>
#include <string>
#include <string_view>

#include "db/Database.h"
#include "host/data/LocalCache.h"
#include "host/data/ReadResult.h"

namespace host {

class TdtmDBGeral {
public:
    // Opens the session; throws db::DatabaseError naming the connection (without its password).
    explicit TdtmDBGeral(std::string_view connection);

    db::Kind kind() const { return kind_; }
    soci::session& session() { return *session_; }

    // Runs `read` in a transaction of its own that is rolled back afterwards: it sees what others
    // committed before it started, and nothing it might write is kept.
    void readOnly(const std::function<void(soci::session&)>& read);
    // readResult() as readOnly() does it, on the session's prepared statement of that text.
    ResultSet readPrepared(const std::string& statement, const StatementValues& values);

    LocalCache& localCache() { return localCache_; }

private:
    db::Kind kind_;
    std::unique_ptr<soci::session> session_;
    PreparedStatements statements_;  // after the session: they go before it
    LocalCache localCache_;
};

// The host's data module, opened at start from the host's settings and shared with its packages.
// dtmDBGeral() throws std::logic_error while none is open.
TdtmDBGeral& dtmDBGeral();
void openDtmDBGeral(std::string_view connection);
void closeDtmDBGeral();

}  // namespace host
