#include "Methods.h"
#include "common/Codes.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The branch's warehouses: all of them for an empty code, otherwise the one the typed code finds.
rpc::Method getAlmoxarifado() {
    return {
        "getAlmoxarifado", {{"branch"}, {"warehouse or empty"}}, [](rpc::Call& call) -> wire::Argument {
            sql::Params p;
            p.text(call.text(0));
            std::string query = "SELECT CDALMOXARIFE, DSALMOXARIFE FROM ALMOXARIFADO WHERE CDFILIAL = :p1";
            if (!call.text(1).empty()) query += " AND " + matchesCode("CDALMOXARIFE", call.text(1), 6, p);
            return call.query(query + " ORDER BY CDALMOXARIFE", p, {text("CDALMOXARIFE", 7), text("DSALMOXARIFE", 50)});
        }};
}

}  // namespace server::modules::paramcq
