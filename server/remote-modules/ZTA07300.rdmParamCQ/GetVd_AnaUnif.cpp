#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// Whether a branch can be the control branch of another: it cannot when it is itself controlled
// by a control branch (its own control record uses unified analysis control), since control
// branches do not chain. Answers that branch, or no row when it can.
rpc::Method GetVd_AnaUnif() {
    return {"GetVd_AnaUnif", {{"control branch"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                return call.query("SELECT CDFILIAL FROM CONTROLECQ WHERE CDFILIAL = :p1 AND IDUTILCONTANAUNI = 'S'", p,
                                  {text("CDFILIAL", 4)});
            }};
}

}  // namespace server::modules::paramcq
