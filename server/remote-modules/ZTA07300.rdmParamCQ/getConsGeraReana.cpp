#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The state of the branch's re-analysis job: always one row; "Ativo" or "Inativo", or
// "Não agendado" with no dates when the job was never scheduled for the branch.
rpc::Method getConsGeraReana() {
    return {"getConsGeraReana", {{"branch"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                auto packet = call.query(
                    "SELECT DTHRULTIMACONSULTA, DTHRPROXIMACONSULTA, "
                    "CASE WHEN IDATIVO = 'S' THEN 'Ativo' ELSE 'Inativo' END "
                    "FROM AGENDAREANALISE WHERE CDFILIAL = :p1",
                    p, {dateTime("DTHRULTIMACONSULTA"), dateTime("DTHRPROXIMACONSULTA"), text("SITUACAOCONSUL", 20)});
                if (packet.rows.empty()) packet.rows.push_back({wire::Null{}, wire::Null{}, "Não agendado"});
                return packet;
            }};
}

}  // namespace server::modules::paramcq
