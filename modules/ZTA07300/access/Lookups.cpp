#include "access/Lookups.h"

// The statements stand one line of SQL per line, as the designer shows them; the formatter leaves
// them so.

namespace zta07300 {

namespace {

// Both objects go to the owner, so the returned pointers must not be deleted by the caller. The
// source is tied to the query's inner dataset and sees the rows whenever that is opened.
Lookup create(vcl::Component* owner, host::TdtmDBGeral& database, const char* queryName, const char* sourceName,
              const std::vector<host::LookupField>& fields) {
    auto* query = new host::TADOIBQuery(owner, database);
    query->setName(queryName);
    for (const auto& field : fields) query->addField(field);
    auto* source = new vcl::DataSource(owner);
    source->setName(sourceName);
    source->setDataSet(&query->Query());
    return {query, source};
}

// The statement of a look-up by code, or of every row with the code null, in each dialect of the
// null function: NVL as written (and on Oracle), ISNULL on Microsoft SQL Server.
void byCodeOrAll(host::TADOIBQuery& query, std::vector<std::string> (*statement)(const std::string& nullFunction)) {
    query.SQL = statement("NVL");
    query.SQL_ORACLE = query.SQL;
    query.SQL_MSSQL = statement("ISNULL");
}

}  // namespace

// With P_TCDFILIAL 'T' the condition holds for every row, whatever the code; otherwise only the
// branch equal to P_CDFILIAL is left.
Lookup createQryFilial(vcl::Component* owner, host::TdtmDBGeral& database) {
    Lookup l = create(owner, database, "qryFilial", "dtsFilial",
                      {{"CDFILIAL", 4, "Código", 10}, {"NMFILIAL", 40, "Nome", 40}});
    // clang-format off
    l.query->SQL = {
        "SELECT",
        "   CDFILIAL,",
        "   NMFILIAL",
        "FROM",
        "   FILIAL",
        "WHERE",
        "   (CDFILIAL = :P_CDFILIAL OR :P_TCDFILIAL = 'T')",
        "ORDER BY",
        "   CDFILIAL",
    };
    // clang-format on
    l.query->SQL_IB = l.query->SQL;
    l.query->SQL_IB.emplace_back("");
    return l;
}

// P_TODOS 'T' lifts only the code condition: rows whose IDENTRSAIDOP is not 'E' stay out either
// way. ORDER BY 1 sorts by the first selected column, CDTIPOOPER, so reordering the columns would
// change the sorting.
Lookup createQryTipoOperac(vcl::Component* owner, host::TdtmDBGeral& database) {
    Lookup l = create(owner, database, "qryTipoOperac", "dtsTipoOper",
                      {{"CDTIPOOPER", 2, "Código"}, {"NMTIPOOPER", 30, "Nome"}, {"IDENTRSAIDOP", 0, "E/S", 0, false}});
    // clang-format off
    l.query->SQL = {
        "SELECT CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP",
        "FROM TIPOOPERAC",
        "WHERE IDENTRSAIDOP = 'E'",
        "      AND ((CDTIPOOPER = :P_TIPO) OR(:P_TODOS = 'T'))",
        " ORDER BY 1",
    };
    // clang-format on
    return l;
}

Lookup createQryGrupOper(vcl::Component* owner, host::TdtmDBGeral& database) {
    Lookup l = create(owner, database, "qryGrupOper", "dtsGrupOper",
                      {{"CDGRUPOPER", 2, "Código"}, {"DSGRUPOPER", 30, "Descrição"}});
    byCodeOrAll(*l.query, [](const std::string& nullFunction) -> std::vector<std::string> {
        // clang-format off
        return {
            "SELECT",
            "   CDGRUPOPER, DSGRUPOPER",
            "FROM",
            "   GRUPOPER",
            "WHERE",
            "   (CDGRUPOPER = " + nullFunction + "(:P_CDGRUPOPER, CDGRUPOPER))",
            "ORDER BY",
            "   CDGRUPOPER",
        };
        // clang-format on
    });
    // clang-format off
    l.query->SQL_IB = {
        "SELECT",
        "   CDGRUPOPER, DSGRUPOPER",
        "FROM",
        "   GRUPOPER,",
        "   PARAM(:P_CDGRUPOPER)P1",
        "WHERE",
        "   (CDGRUPOPER = NVLSTR(P1.PARAM, CDGRUPOPER))",
        "ORDER BY",
        "   CDGRUPOPER",
    };
    // clang-format on
    return l;
}

Lookup createQrySetor(vcl::Component* owner, host::TdtmDBGeral& database) {
    Lookup l = create(owner, database, "qrySetor", "dtsSetor", {{"CDSETOR", 4, "Código"}, {"NMSETOR", 30, "Nome"}});
    byCodeOrAll(*l.query, [](const std::string& nullFunction) -> std::vector<std::string> {
        // clang-format off
        return {
            "SELECT",
            "   CDSETOR,",
            "   NMSETOR",
            "FROM ",
            "   SETOR",
            "WHERE",
            "   CDSETOR = " + nullFunction + "(:P_CDSETOR, CDSETOR)",
            "ORDER BY",
            "   CDSETOR",
        };
        // clang-format on
    });
    // clang-format off
    l.query->SQL_IB = {
        "SELECT",
        "   CDSETOR,",
        "   NMSETOR",
        "FROM ",
        "   SETOR,",
        "   PARAM(:P_CDSETOR)P1",
        "WHERE",
        "   CDSETOR = NVLSTR(P1.PARAM, CDSETOR)",
        "ORDER BY",
        "   CDSETOR",
    };
    // clang-format on
    return l;
}

}  // namespace zta07300
