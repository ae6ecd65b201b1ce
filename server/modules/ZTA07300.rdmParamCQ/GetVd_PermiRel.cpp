#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The duplicate test the screen runs before it posts a report permission, new or edited, with the
// row's branch, report, group and situation. Those four are the key of a stored permission, so a
// stored row that has them is, for an edited row, the row itself: answering it would refuse every
// change of a description. The answer therefore holds no row; a new row whose key is already
// stored is refused by SetPermiRel, with the screen's own message for a duplicate.
rpc::Method GetVd_PermiRel() {
    return {"GetVd_PermiRel",
            {{"branch"}, {"report"}, {"operator group"}, {"situation"}},
            [](rpc::Call&) -> wire::Argument { return wire::DataPacket{{text("CDRELATORIO", 8)}, {}}; }};
}

}  // namespace server::modules::paramcq
