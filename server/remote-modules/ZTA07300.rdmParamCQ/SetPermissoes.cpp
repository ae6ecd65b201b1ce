/*
 * Saves a change set of operator-group authorisations to AUTGRUPOP. All its rows are applied by
 * the resolver in one transaction, so they are stored together or not at all.
 */
#include "Methods.h"
#include "common/Transaction.h"
#include "resolver/Resolver.h"

namespace server::modules::paramcq {

rpc::Method SetPermissoes() {
    return {"SetPermissoes", {{"change set", rpc::ParamKind::ChangeSet}}, [](rpc::Call& call) -> wire::Argument {
                // Built once, on the first call. The two extra fields are the names GetPermissoes
                // joins from GRUPOPER and SETOR.
                static const resolver::Mapping mapping = resolver::mapTable(
                    "AUTGRUPOP", "a permissão por grupo de operador", "Permissão por grupo de operador já cadastrada.",
                    "Grupo de operadores ou setor não cadastrado.",
                    {{"DSGRUPOPER", schema::ColumnType::Text, 30}, {"NMSETOR", schema::ColumnType::Text, 30}});
                inTransaction(
                    call, [&] { resolver::apply(call.session, mapping, call.changeSet(0), call.now(), call.user); });
                return wire::Null{};
            }};
}

}  // namespace server::modules::paramcq
