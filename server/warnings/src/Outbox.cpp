#include "Outbox.h"

#include "Addresses.h"
#include "Dates.h"

namespace server::warnings {

int queueWarning(soci::session& session, const Warning& warning, const std::vector<DueAnalysis>& covered,
                 wire::DateTime now) {
    soci::transaction transaction(session);
    const std::tm queuedAt = toTm(now);
    const std::string to = joinAddresses(warning.to);
    const std::string cc = joinAddresses(warning.cc);
    soci::indicator ccInd = cc.empty() ? soci::i_null : soci::i_ok;
    int number = 0;
    session << "INSERT INTO AVISOEMAIL (CDFILIAL, DTHRGERACAO, DSDESTINATARIOS, DSCOPIAS, DSASSUNTO, DSMENSAGEM)"
               " VALUES (:branch, :queuedAt, :recipients, :copies, :subject, :body) RETURNING NRAVISO",
        soci::use(warning.branch.code), soci::use(queuedAt), soci::use(to), soci::use(cc, ccInd),
        soci::use(warning.subject), soci::use(warning.body), soci::into(number);
    for (const auto& analysis : covered) {
        const std::tm expiry = toTm(analysis.expiry);
        session << "INSERT INTO AVISOEMAILANALISE (NRAVISO, CDFILIAL, NRANALISE, DTVENCIMENTO)"
                   " VALUES (:number, :branch, :analysis, :expiry)",
            soci::use(number), soci::use(warning.branch.code), soci::use(analysis.number), soci::use(expiry);
    }
    transaction.commit();
    return number;
}

std::vector<PendingWarning> pendingWarnings(soci::session& session) {
    std::vector<PendingWarning> pending;
    PendingWarning row;
    std::string to, cc;
    soci::indicator nameInd{}, ccInd{};
    soci::statement query =
        (session.prepare << "SELECT W.NRAVISO, W.CDFILIAL, F.NMFILIAL, W.DSDESTINATARIOS, W.DSCOPIAS, W.DSASSUNTO,"
                            " W.DSMENSAGEM FROM AVISOEMAIL W LEFT JOIN FILIAL F ON F.CDFILIAL = W.CDFILIAL"
                            " WHERE W.IDENVIADO = 'N' ORDER BY W.NRAVISO",
         soci::into(row.number), soci::into(row.warning.branch.code), soci::into(row.warning.branch.name, nameInd),
         soci::into(to), soci::into(cc, ccInd), soci::into(row.warning.subject), soci::into(row.warning.body));
    query.execute();
    while (query.fetch()) {
        PendingWarning warning = row;
        if (nameInd == soci::i_null) warning.warning.branch.name.clear();
        warning.warning.to = splitAddresses(to).addresses;
        warning.warning.cc = ccInd == soci::i_null ? std::vector<std::string>{} : splitAddresses(cc).addresses;
        pending.push_back(std::move(warning));
    }
    return pending;
}

void markDelivered(soci::session& session, int number, wire::DateTime now) {
    const std::tm deliveredAt = toTm(now);
    session << "UPDATE AVISOEMAIL SET IDENVIADO = 'S', DTHRENVIO = :deliveredAt, NRTENTATIVAS = NRTENTATIVAS + 1,"
               " DSERROENVIO = NULL WHERE NRAVISO = :number",
        soci::use(deliveredAt), soci::use(number);
}

void markFailed(soci::session& session, int number, const std::string& error) {
    const std::string kept = wire::utf8Truncate(error, 4000);
    session << "UPDATE AVISOEMAIL SET NRTENTATIVAS = NRTENTATIVAS + 1, DSERROENVIO = :error WHERE NRAVISO = :number",
        soci::use(kept), soci::use(number);
}

}  // namespace server::warnings
