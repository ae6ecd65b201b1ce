// Demo analyses of the demo branches, dated from the day the demo is loaded.

#include "Dates.h"
#include "warnings/ExpiryWarnings.h"

namespace server::warnings {

namespace {

// `expiresInDays` counts from the day of loading; a negative value is an analysis that has already
// expired.
struct DemoAnalysis {
    const char* branch;
    int number;
    const char* productCode;
    const char* productName;
    const char* lot;
    int expiresInDays;
    const char* situation;
};

// The rows cover both sides of each condition on date and situation in dueAnalyses. With 5 days of
// notice, branch 0001 yields 1201 and 1202: 1203 is a day too late, 1204 has situation "3", 1205
// expired four days ago and 1206 is far off.
constexpr DemoAnalysis demoAnalyses[] = {
    {"0001", 1201, "000145", "Ácido cítrico anidro", "L2405-017", 0, "2"},
    {"0001", 1202, "000233", "Lactose monoidratada", "L2406-102", 3, "2"},
    {"0001", 1203, "000310", "Estearato de magnésio", "L2406-088", 6, "1"},
    {"0001", 1204, "000412", "Celulose microcristalina", "L2403-051", 2, "3"},
    {"0001", 1205, "000145", "Ácido cítrico anidro", "L2311-009", -4, "2"},
    {"0001", 1206, "000587", "Amido de milho", "L2409-140", 95, "2"},
    {"0002", 2101, "000233", "Lactose monoidratada", "L2407-015", 1, "2"},
    {"0002", 2102, "000620", "Dióxido de titânio", "L2405-230", 8, "1"},
    {"0002", 2103, "000701", "Paracetamol 500 mg comprimido", "PA24-0312", 180, "2"},
};

}  // namespace

// A row whose branch and number already exist is left untouched, so loading again fills gaps but
// does not move the expiry dates of earlier rows.
void seedDemo(soci::session& session, wire::DateTime today) {
    const wire::DateTime day = startOfDay(today);
    for (const auto& a : demoAnalyses) {
        // SOCI binds std::string rather than const char*, hence the named copies, which must
        // outlive the statement that uses them.
        const std::string branch = a.branch;
        int present = 0;
        session << "SELECT COUNT(*) FROM ANALISE WHERE CDFILIAL = :branch AND NRANALISE = :number", soci::use(branch),
            soci::use(a.number), soci::into(present);
        if (present > 0) continue;
        const std::string productCode = a.productCode, productName = a.productName, lot = a.lot,
                          situation = a.situation;
        const std::tm expiry = toTm(addDays(day, a.expiresInDays));
        session << "INSERT INTO ANALISE (CDFILIAL, NRANALISE, CDPRODUTO, NMPRODUTO, NRLOTE, DTVENCIMENTO, IDSITANALISE)"
                   " VALUES (:branch, :number, :productCode, :productName, :lot, :expiry, :situation)",
            soci::use(branch), soci::use(a.number), soci::use(productCode), soci::use(productName), soci::use(lot),
            soci::use(expiry), soci::use(situation);
    }
}

}  // namespace server::warnings
