/*
 * Reads every authorisation in one query, with no argument and so no filter. The group and sector
 * names come from left joins, so an authorisation whose group or sector has no row is still
 * listed, with a null name.
 */
#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// Every operator-group authorisation of the installation.
rpc::Method GetPermissoes() {
    return {"GetPermissoes", {}, [](rpc::Call& call) -> wire::Argument {
                sql::Params none;
                // Fields are matched to columns by position, so both lists must keep the same
                // order.
                return call.query(
                    "SELECT A.CDGRUPOPER, G.DSGRUPOPER, A.CDSETOR, S.NMSETOR, A.IDAUTGRUPOP, A.NRAUTGRUPOP "
                    "FROM AUTGRUPOP A LEFT JOIN GRUPOPER G ON G.CDGRUPOPER = A.CDGRUPOPER "
                    "LEFT JOIN SETOR S ON S.CDSETOR = A.CDSETOR "
                    "ORDER BY A.CDGRUPOPER, A.IDAUTGRUPOP, A.NRAUTGRUPOP",
                    none,
                    {text("CDGRUPOPER", 2), text("DSGRUPOPER", 30), text("CDSETOR", 4), text("NMSETOR", 30),
                     text("IDAUTGRUPOP", 35), text("NRAUTGRUPOP", 3)});
            }};
}

}  // namespace server::modules::paramcq
