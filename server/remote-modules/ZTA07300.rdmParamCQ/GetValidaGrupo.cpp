#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The duplicate test of an authorisation: the rows with the same group, type and sector.
rpc::Method GetValidaGrupo() {
    return {"GetValidaGrupo",
            {{"operator group"}, {"authorisation type"}, {"sector"}},
            [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0)).text(call.text(1)).text(call.text(2));
                return call.query(
                    "SELECT CDGRUPOPER FROM AUTGRUPOP WHERE CDGRUPOPER = :p1 AND IDAUTGRUPOP = :p2 AND CDSETOR = :p3",
                    p, {text("CDGRUPOPER", 2)});
            }};
}

}  // namespace server::modules::paramcq
