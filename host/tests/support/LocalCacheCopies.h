#pragma once
// The host's local copies as the tests read them: the host itself only refreshes them.
#include <string_view>

#include "host/data/LocalCache.h"
#include "strings/Names.h"

namespace host {

struct LocalCacheCopies {
    // The copy of a table (its name compared ignoring letter case), or null when it has not been
    // read yet.
    static const wire::DataPacket* of(const LocalCache& cache, std::string_view name) {
        for (const auto& [known, packet] : cache.tables_)
            if (strings::sameName(known, name)) return &packet;
        return nullptr;
    }
};

}  // namespace host
