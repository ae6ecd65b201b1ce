// Tables of the expiry warnings: the analyses with their expiry dates, the outbox, and which analysis
// (at which expiry date) each queued warning covers, so that no analysis is warned twice for one date.

#include <stdexcept>

#include "db/Dialect.h"
#include "warnings/ExpiryWarnings.h"

namespace server::warnings {

namespace {

// The outbox numbers its warnings itself; only this column's DDL differs between the databases.
std::string outboxNumberColumn(soci::session& session) {
    const db::Dialect& dialect = db::dialectOf(session);
    if (dialect.kind != db::Kind::SQLite && dialect.kind != db::Kind::PostgreSQL)
        throw std::runtime_error("the expiry-warning tables are kept on SQLite or PostgreSQL, not on " +
                                 std::string(dialect.name));
    return "NRAVISO " + std::string(dialect.numberedKey);
}

}  // namespace

void createSchema(soci::session& session) {
    const std::string numberColumn = outboxNumberColumn(session);
    session << "CREATE TABLE IF NOT EXISTS ANALISE ("
               " CDFILIAL varchar(4) NOT NULL,"
               " NRANALISE integer NOT NULL,"
               " CDPRODUTO varchar(20) NOT NULL,"
               " NMPRODUTO varchar(60) NOT NULL,"
               " NRLOTE varchar(20),"
               " DTVENCIMENTO timestamp NOT NULL,"
               " IDSITANALISE varchar(1) NOT NULL CHECK (IDSITANALISE IN ('1', '2', '3')),"
               " PRIMARY KEY (CDFILIAL, NRANALISE))";
    session << "CREATE INDEX IF NOT EXISTS IX_ANALISE_VENCIMENTO ON ANALISE (CDFILIAL, DTVENCIMENTO)";
    session << "CREATE TABLE IF NOT EXISTS AVISOEMAIL (" + numberColumn +
                   ","
                   " CDFILIAL varchar(4) NOT NULL,"
                   " DTHRGERACAO timestamp NOT NULL,"
                   " DSDESTINATARIOS varchar(4000) NOT NULL,"
                   " DSCOPIAS varchar(4000),"
                   " DSASSUNTO varchar(200) NOT NULL,"
                   " DSMENSAGEM text NOT NULL,"
                   " IDENVIADO varchar(1) DEFAULT 'N' NOT NULL CHECK (IDENVIADO IN ('S', 'N')),"
                   " DTHRENVIO timestamp,"
                   " NRTENTATIVAS integer DEFAULT 0 NOT NULL,"
                   " DSERROENVIO varchar(4000))";
    session << "CREATE TABLE IF NOT EXISTS AVISOEMAILANALISE ("
               " NRAVISO integer NOT NULL REFERENCES AVISOEMAIL (NRAVISO),"
               " CDFILIAL varchar(4) NOT NULL,"
               " NRANALISE integer NOT NULL,"
               " DTVENCIMENTO timestamp NOT NULL,"
               " PRIMARY KEY (CDFILIAL, NRANALISE, DTVENCIMENTO))";
}

}  // namespace server::warnings
