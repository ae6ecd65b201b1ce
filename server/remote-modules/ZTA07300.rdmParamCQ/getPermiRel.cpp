/*
 * Lists a branch's report permissions, ordered by report, group and situation. The group's
 * description comes from a left join, so a permission whose group has no row is still listed, with
 * a null description.
 */
#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

rpc::Method getPermiRel() {
    return {"getPermiRel", {{"branch"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                // The field list follows the column order of the SELECT.
                return call.query(
                    "SELECT P.CDRELATORIO, P.CDGRUPOOPER, P.IDSITANALISE, P.DSINFOREL, G.DSGRUPOPER, P.CDFILIAL "
                    "FROM PERMIREL P LEFT JOIN GRUPOPER G ON G.CDGRUPOPER = P.CDGRUPOOPER "
                    "WHERE P.CDFILIAL = :p1 ORDER BY P.CDRELATORIO, P.CDGRUPOOPER, P.IDSITANALISE",
                    p,
                    {text("CDRELATORIO", 8), text("CDGRUPOOPER", 2), text("IDSITANALISE", 1), text("DSINFOREL", 50),
                     text("DSGRUPOPER", 30), text("CDFILIAL", 4)});
            }};
}

}  // namespace server::modules::paramcq
