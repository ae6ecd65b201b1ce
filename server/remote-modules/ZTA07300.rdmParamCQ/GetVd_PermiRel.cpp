#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The duplicate test of a report permission: the stored row with the same branch, report, group
// and situation. For a stored row whose description is being changed that is the row itself; the
// screen knows it and does not count it, while a new row with a stored key is refused before it
// is posted.
rpc::Method GetVd_PermiRel() {
    return {"GetVd_PermiRel",
            {{"branch"}, {"report"}, {"operator group"}, {"situation"}},
            [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0)).text(call.text(1)).text(call.text(2)).text(call.text(3));
                return call.query(
                    "SELECT CDRELATORIO FROM PERMIREL WHERE CDFILIAL = :p1 AND CDRELATORIO = :p2 "
                    "AND CDGRUPOOPER = :p3 AND IDSITANALISE = :p4",
                    p, {text("CDRELATORIO", 8)});
            }};
}

}  // namespace server::modules::paramcq
