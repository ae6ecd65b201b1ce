#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The branch's stock flags: whether it works with warehouses and with stock locations.
rpc::Method getControlEstq() {
    return {"getControlEstq", {{"branch"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                return call.query("SELECT IDUTILALMOX, IDUTILLCESTQ FROM CONTROLEESTQ WHERE CDFILIAL = :p1", p,
                                  {text("IDUTILALMOX", 1), text("IDUTILLCESTQ", 1)});
            }};
}

}  // namespace server::modules::paramcq
