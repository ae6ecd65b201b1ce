#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The branch's operation types that generate analyses, by their number: all of them for "T",
// otherwise the one of that code (the duplicate test before an insert).
rpc::Method GetTipoOperAna() {
    return {"GetTipoOperAna", {{"branch"}, {"operation type or \"T\""}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                std::string query =
                    "SELECT A.CDFILIAL, A.CDTIPOOPER, T.NMTIPOOPER, A.NRSEQTPOPANA, T.IDENTRSAIDOP "
                    "FROM TIPOOPERANA A LEFT JOIN TIPOOPERAC T ON T.CDTIPOOPER = A.CDTIPOOPER WHERE A.CDFILIAL = :p1";
                if (call.text(1) != "T") {
                    p.text(call.text(1));
                    query += " AND A.CDTIPOOPER = :p2";
                }
                return call.query(query + " ORDER BY A.NRSEQTPOPANA", p,
                                  {text("CDFILIAL", 4), text("CDTIPOOPER", 2), text("NMTIPOOPER", 30),
                                   number("NRSEQTPOPANA"), text("IDENTRSAIDOP", 1)});
            }};
}

}  // namespace server::modules::paramcq
