#include "Methods.h"
#include "common/Codes.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The chemists of the installation: all for "T", otherwise the one the typed code finds.
rpc::Method getQuimico() {
    return {"getQuimico", {{"chemist or \"T\""}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                std::string query = "SELECT CDQUIMICO, NMQUIMICO, NRREGCRQ FROM QUIMICO";
                if (call.text(0) != "T") query += " WHERE " + matchesCode("CDQUIMICO", call.text(0), 2, p);
                return call.query(query + " ORDER BY CDQUIMICO", p,
                                  {text("CDQUIMICO", 2), text("NMQUIMICO", 30), text("NRREGCRQ", 20)});
            }};
}

}  // namespace server::modules::paramcq
