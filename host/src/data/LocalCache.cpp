#include "host/data/LocalCache.h"

#include <stdexcept>

#include "host/data/DataModule.h"
#include "host/data/ReadResult.h"
#include "strings/Names.h"

namespace host {

namespace {

struct KnownTable {
    std::string_view name;
    std::string_view statement;
};

// The tables the host keeps a copy of, each with the statement that reads it.
constexpr KnownTable knownTableList[] = {
    {"TIPOOPERAC", "SELECT * FROM TIPOOPERAC"},
    {"AUTGRUPOP", "SELECT * FROM AUTGRUPOP"},
};

const KnownTable& knownTable(std::string_view name) {
    for (const auto& table : knownTableList)
        if (strings::sameName(table.name, name)) return table;
    throw std::invalid_argument("the host keeps no local copy of a table named \"" + std::string(name) + "\"");
}

// The copy keeps the suite's upper-case column names whatever the engine reports.
wire::DataPacket toPacket(ResultSet result) {
    wire::DataPacket packet;
    for (const auto& column : result.columns) packet.fields.push_back({strings::upper(column.name), column.type, 0});
    packet.rows = std::move(result.rows);
    return packet;
}

}  // namespace

void LocalCache::refresh(TdtmDBGeral& database, const std::vector<std::string>& tables) {
    std::vector<const KnownTable*> toRead;
    // Resolving every name first means an unknown one throws before the database is touched.
    for (const auto& name : tables) toRead.push_back(&knownTable(name));

    // Results are collected apart from tables_, so a read that fails halfway leaves all the
    // previous copies in place. A table requested twice is read twice and the later result stays.
    std::map<std::string, wire::DataPacket, std::less<>> read;
    database.readOnly([&](soci::session& session) {
        for (const KnownTable* table : toRead)
            read[std::string(table->name)] = toPacket(readResult(session, std::string(table->statement)));
    });
    for (auto& [name, packet] : read) tables_[name] = std::move(packet);
}

}  // namespace host
