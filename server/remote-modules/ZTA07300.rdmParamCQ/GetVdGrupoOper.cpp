#include "Methods.h"
#include "common/Codes.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The operator group the typed code finds, or no row.
rpc::Method GetVdGrupoOper() {
    return {"GetVdGrupoOper", {{"operator group"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                const std::string query = "SELECT CDGRUPOPER, DSGRUPOPER FROM GRUPOPER WHERE " +
                                          matchesCode("CDGRUPOPER", call.text(0), 2, p);
                return call.query(query, p, {text("CDGRUPOPER", 2), text("DSGRUPOPER", 30)});
            }};
}

}  // namespace server::modules::paramcq
