#include "Methods.h"
#include "common/Codes.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The stock locations of a warehouse of the branch: all for an empty location code, otherwise the
// one the typed code finds. Both codes are matched as typed codes are.
rpc::Method getLocalEstoq() {
    return {"getLocalEstoq", {{"branch"}, {"warehouse"}, {"location or empty"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                std::string query =
                    "SELECT CDALMOXARIFE, CDLOCALESTOQ, DSLOCALESTOQ FROM LOCALESTOQ WHERE CDFILIAL = :p1";
                query += " AND " + matchesCode("CDALMOXARIFE", call.text(1), 6, p);
                if (!call.text(2).empty()) query += " AND " + matchesCode("CDLOCALESTOQ", call.text(2), 6, p);
                return call.query(query + " ORDER BY CDLOCALESTOQ", p,
                                  {text("CDALMOXARIFE", 6), text("CDLOCALESTOQ", 6), text("DSLOCALESTOQ", 30)});
            }};
}

}  // namespace server::modules::paramcq
