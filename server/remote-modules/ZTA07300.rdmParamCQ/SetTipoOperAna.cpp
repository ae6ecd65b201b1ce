/*
 * Saves a branch's operation types after testing rules that depend on other tables. The change set
 * is first checked against the mapping; then, in one transaction, each row that gains a type or
 * branch is tested by queries, and the whole set is applied. A refusal is thrown as an exception,
 * so it leaves nothing stored.
 */
#include "Methods.h"
#include "common/DeltaValues.h"
#include "common/Packets.h"
#include "common/Transaction.h"
#include "resolver/Resolver.h"

namespace server::modules::paramcq {

namespace {

// Shared by the check and the apply, so both judge the change set by the same fields.
const resolver::Mapping& mapping() {
    static const resolver::Mapping m = resolver::mapTable(
        "TIPOOPERANA", "o tipo de operação da filial", "Tipo de Operação já cadastrado.",
        "Filial ou tipo de operação não cadastrado.",
        {{"NMTIPOOPER", schema::ColumnType::Text, 30}, {"IDENTRSAIDOP", schema::ColumnType::Text, 1}});
    return m;
}

// The query must take its one value as :p1. A null value equals nothing in SQL, so the answer is
// then false.
bool found(rpc::Call& call, const std::string& query, const wire::Value& value) {
    sql::Params p;
    p.value(value);
    return !call.query(query, p, {number("ONE")}).rows.empty();
}

// A row that gets its type or branch: a new row, or a stored one whose type or branch changes.
bool placesType(const wire::Delta& delta, const wire::DeltaRow& row) {
    // Deleted rows answer false here, so a type can be removed even where it could no longer be
    // placed.
    if (row.status != wire::RowStatus::Modified) return row.status == wire::RowStatus::Inserted;
    // A filled current slot marks a changed field; a change to the row number alone needs no new
    // test.
    for (const char* field : {"CDTIPOOPER", "CDFILIAL"})
        if (const int i = delta.fieldIndex(field); i >= 0 && row.current.at(static_cast<std::size_t>(i))) return true;
    return false;
}

// Only entry operation types generate analyses, and a branch whose analyses another branch
// controls has none of its own.
void checkPlacement(rpc::Call& call, const wire::Delta& delta, const wire::DeltaRow& row) {
    // Final values are used because a modified row may change just one of the two, the other
    // coming from its original.
    const wire::Value type = finalValue(delta, row, "CDTIPOOPER");
    const wire::Value branch = finalValue(delta, row, "CDFILIAL");
    if (!found(call, "SELECT 1 FROM TIPOOPERAC WHERE CDTIPOOPER = :p1 AND IDENTRSAIDOP = 'E'", type))
        throw resolver::Refused("Tipo de Operação não cadastrado. (CDTIPOOPER=" + wire::displayText(type) + ")");
    if (found(call, "SELECT 1 FROM CONTROLECQ WHERE CDFILIAL = :p1 AND IDUTILCONTANAUNI = 'S'", branch))
        throw resolver::Refused(
            "Não deverá possuir tipo de operação para geração de análise caso utilize controle de "
            "análise unificado.");
}

}  // namespace

rpc::Method SetTipoOperAna() {
    return {"SetTipoOperAna", {{"change set", rpc::ParamKind::ChangeSet}}, [](rpc::Call& call) -> wire::Argument {
                const wire::Delta& delta = call.changeSet(0);
                // Runs before the transaction and before the rows are read by field name.
                resolver::check(mapping(), delta);
                inTransaction(call, [&] {
                    // Every row is tested before the first write.
                    for (const auto& row : delta.rows)
                        if (placesType(delta, row)) checkPlacement(call, delta, row);
                    resolver::apply(call.session, mapping(), delta, call.now(), call.user);
                });
                return wire::Null{};
            }};
}

}  // namespace server::modules::paramcq
