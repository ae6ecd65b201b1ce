/*
 * Selects a branch's analyses for a warning with one query and turns each row into a DueAnalysis.
 * The anti-join on AVISOEMAILANALISE reads the rows queueWarning writes, so queuing a warning
 * removes its analyses from the next result.
 */
#include "DueAnalyses.h"

#include "Dates.h"

namespace server::warnings {

std::vector<DueAnalysis> dueAnalyses(soci::session& session, const std::string& branch, int daysOfNotice,
                                     wire::DateTime today) {
    const std::tm from = toTm(startOfDay(today));
    // The upper bound is exclusive and one day further on, so any time on the last day counts:
    // with 3 days on 10 May, the range ends before 14 May 00:00.
    const std::tm until = toTm(addDays(startOfDay(today), daysOfNotice + 1));
    std::vector<DueAnalysis> due;
    DueAnalysis row;
    std::tm expiry{};
    soci::indicator lotInd{};
    soci::statement query =
        (session.prepare << "SELECT A.NRANALISE, A.CDPRODUTO, A.NMPRODUTO, A.NRLOTE, A.DTVENCIMENTO, A.IDSITANALISE"
                            " FROM ANALISE A"
                            " WHERE A.CDFILIAL = :branch AND A.IDSITANALISE IN ('1', '2')"
                            " AND A.DTVENCIMENTO >= :fromDay AND A.DTVENCIMENTO < :untilDay"
                            " AND NOT EXISTS (SELECT 1 FROM AVISOEMAILANALISE W WHERE W.CDFILIAL = A.CDFILIAL"
                            " AND W.NRANALISE = A.NRANALISE AND W.DTVENCIMENTO = A.DTVENCIMENTO)"
                            " ORDER BY A.DTVENCIMENTO, A.NRANALISE",
         soci::use(branch), soci::use(from), soci::use(until), soci::into(row.number), soci::into(row.productCode),
         soci::into(row.productName), soci::into(row.lot, lotInd), soci::into(expiry), soci::into(row.situation));
    query.execute();
    while (query.fetch()) {
        // The statement is bound to `row`, which each fetch overwrites, so every result needs its
        // own copy.
        DueAnalysis analysis = row;
        // On NULL the bound string need not have been reset, and could still hold the previous
        // row's lot.
        if (lotInd == soci::i_null) analysis.lot.clear();
        analysis.expiry = fromTm(expiry);
        due.push_back(std::move(analysis));
    }
    return due;
}

}  // namespace server::warnings
