/*
 * Reads the settings with one query, fetching every row into the same bound variables and copying
 * it out. The left join keeps a branch that has no FILIAL row, with an empty name.
 */
#include "AlertSettings.h"

namespace server::warnings {

std::vector<AlertSetting> alertSettings(soci::session& session) {
    std::vector<AlertSetting> settings;
    AlertSetting row;
    soci::indicator nameInd{}, recipientsInd{}, copiesInd{};
    soci::statement query =
        (session.prepare << "SELECT C.CDFILIAL, F.NMFILIAL, C.DSEMAILAVISO, C.DSCCEMAILAVISO, C.NRDIASAVISO"
                            " FROM CONTROLECQ C LEFT JOIN FILIAL F ON F.CDFILIAL = C.CDFILIAL"
                            " WHERE C.NRDIASAVISO IS NOT NULL ORDER BY C.CDFILIAL",
         soci::into(row.branch.code), soci::into(row.branch.name, nameInd), soci::into(row.recipients, recipientsInd),
         soci::into(row.copies, copiesInd), soci::into(row.daysOfNotice));
    query.execute();
    while (query.fetch()) {
        // A null column may leave the previous row's text in `row`, so the copy is cleared by its
        // indicator. The days need none: the query leaves nulls out.
        AlertSetting setting = row;
        if (nameInd == soci::i_null) setting.branch.name.clear();
        if (recipientsInd == soci::i_null) setting.recipients.clear();
        if (copiesInd == soci::i_null) setting.copies.clear();
        settings.push_back(std::move(setting));
    }
    return settings;
}

}  // namespace server::warnings
