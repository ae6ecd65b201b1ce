#include "Outbox.h"
#include "warnings/ExpiryWarnings.h"

#include "Addresses.h"
#include "Dates.h"
#include "strings/Utf8.h"

namespace server::warnings {

// Both inserts belong in one transaction: a warning without its covered analyses would leave them
// due, and the next run would queue them again.
int queueWarning(soci::session& session, const Warning& warning, const std::vector<DueAnalysis>& covered,
                 wire::DateTime now) {
    const std::tm queuedAt = toTm(now);
    const std::string to = joinAddresses(warning.to);
    const std::string cc = joinAddresses(warning.cc);
    // An empty copy list is stored as NULL, which nextPending turns back into an empty list.
    soci::indicator ccInd = cc.empty() ? soci::i_null : soci::i_ok;
    int number = 0;
    session << "INSERT INTO AVISOEMAIL (CDFILIAL, DTHRGERACAO, DSDESTINATARIOS, DSCOPIAS, DSASSUNTO, DSMENSAGEM)"
               " VALUES (:branch, :queuedAt, :recipients, :copies, :subject, :body) RETURNING NRAVISO",
        soci::use(warning.branch.code), soci::use(queuedAt), soci::use(to), soci::use(cc, ccInd),
        soci::use(warning.subject), soci::use(warning.body), soci::into(number);
    // The expiry is stored with the analysis because dueAnalyses matches on it: an analysis whose
    // expiry date changes becomes due for a new warning.
    for (const auto& analysis : covered) {
        const std::tm expiry = toTm(analysis.expiry);
        session << "INSERT INTO AVISOEMAILANALISE (NRAVISO, CDFILIAL, NRANALISE, DTVENCIMENTO)"
                   " VALUES (:number, :branch, :analysis, :expiry)",
            soci::use(number), soci::use(warning.branch.code), soci::use(analysis.number), soci::use(expiry);
    }
    return number;
}

std::optional<PendingWarning> nextPending(soci::session& session, int after, bool claim) {
    PendingWarning row;
    std::string to, cc;
    soci::indicator nameInd{}, ccInd{};
    std::tm queuedAt{};
    session << "SELECT W.NRAVISO, W.CDFILIAL, F.NMFILIAL, W.DSDESTINATARIOS, W.DSCOPIAS, W.DSASSUNTO, W.DSMENSAGEM,"
               " W.DTHRGERACAO"
               " FROM AVISOEMAIL W LEFT JOIN FILIAL F ON F.CDFILIAL = W.CDFILIAL"
               " WHERE W.IDENVIADO = 'N' AND W.NRAVISO > :after ORDER BY W.NRAVISO LIMIT 1" +
                   std::string(claim ? " FOR UPDATE OF W SKIP LOCKED" : ""),
        soci::use(after), soci::into(row.number), soci::into(row.warning.branch.code),
        soci::into(row.warning.branch.name, nameInd), soci::into(to), soci::into(cc, ccInd),
        soci::into(row.warning.subject), soci::into(row.warning.body), soci::into(queuedAt);
    if (!session.got_data()) return std::nullopt;
    char queued[16];
    std::strftime(queued, sizeof queued, "%Y%m%d%H%M%S", &queuedAt);
    row.messageId = "aviso-" + std::to_string(row.number) + "." + queued;
    if (nameInd == soci::i_null) row.warning.branch.name.clear();
    row.warning.to = splitAddresses(to).addresses;
    row.warning.cc = ccInd == soci::i_null ? std::vector<std::string>{} : splitAddresses(cc).addresses;
    return row;
}

std::size_t pendingCount(soci::session& session, int after) {
    long long count = 0;
    session << "SELECT COUNT(*) FROM AVISOEMAIL WHERE IDENVIADO = 'N' AND NRAVISO > :after", soci::use(after),
        soci::into(count);
    return static_cast<std::size_t>(count);
}

// The successful attempt is counted too, which failedDeliveries relies on, and the error of an
// earlier attempt is cleared.
void markDelivered(soci::session& session, int number, wire::DateTime now) {
    const std::tm deliveredAt = toTm(now);
    session << "UPDATE AVISOEMAIL SET IDENVIADO = 'S', DTHRENVIO = :deliveredAt, NRTENTATIVAS = NRTENTATIVAS + 1,"
               " DSERROENVIO = NULL WHERE NRAVISO = :number",
        soci::use(deliveredAt), soci::use(number);
}

// IDENVIADO is left alone, so the warning stays pending and can be tried again.
void markFailed(soci::session& session, int number, const std::string& error) {
    const std::string kept = strings::utf8Truncate(error, 4000);
    session << "UPDATE AVISOEMAIL SET NRTENTATIVAS = NRTENTATIVAS + 1, DSERROENVIO = :error WHERE NRAVISO = :number",
        soci::use(kept), soci::use(number);
}

// A delivered warning has one successful attempt among its count, so 3 attempts mean 2 failures;
// for an undelivered one, all attempts failed. COALESCE gives 0 for an empty table, where SUM is
// NULL.
long long failedDeliveries(soci::session& session) {
    long long failed = 0;
    session << "SELECT COALESCE(SUM(CASE WHEN IDENVIADO = 'S' THEN NRTENTATIVAS - 1 ELSE NRTENTATIVAS END), 0)"
               " FROM AVISOEMAIL",
        soci::into(failed);
    return failed;
}

}  // namespace server::warnings
