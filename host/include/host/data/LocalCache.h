#pragma once
// The host's local copy of the tables it knows, refreshed from the database when asked
// (Orvane::AtualizaLocalCache). A table name is only ever looked up in the host's own list of
// tables; the statement that reads it is the host's, never built from the name asked for.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wire/DataPacket.h"

namespace host {

class TdtmDBGeral;

class LocalCache {
public:
    // Reads the named tables anew (names compared ignoring letter case). An unknown name is refused
    // before anything is read; a failed read leaves every copy as it was.
    void refresh(TdtmDBGeral& database, const std::vector<std::string>& tables);

private:
    // The tests read the copies (host/tests/support/LocalCacheCopies.h).
    friend struct LocalCacheCopies;
    std::map<std::string, wire::DataPacket, std::less<>> tables_;
};

}  // namespace host
