/*
 * Saves a change set of report permissions to PERMIREL. The resolver applies all its rows inside
 * one transaction, so a failing row leaves none of them stored.
 */
#include "Methods.h"
#include "common/Transaction.h"
#include "resolver/Resolver.h"

namespace server::modules::paramcq {

rpc::Method SetPermiRel() {
    return {"SetPermiRel", {{"change set", rpc::ParamKind::ChangeSet}}, [](rpc::Call& call) -> wire::Argument {
                // Built on the first call and reused. DSGRUPOPER is listed apart because
                // getPermiRel takes it from GRUPOPER by a join.
                static const resolver::Mapping mapping = resolver::mapTable(
                    "PERMIREL", "a permissão de relatório",
                    "Relatório já cadastrado para o Grupo de Operadores neste tipo de processo.",
                    "Filial ou grupo de operadores não cadastrado.", {{"DSGRUPOPER", schema::ColumnType::Text, 30}});
                inTransaction(
                    call, [&] { resolver::apply(call.session, mapping, call.changeSet(0), call.now(), call.user); });
                return wire::Null{};
            }};
}

}  // namespace server::modules::paramcq
