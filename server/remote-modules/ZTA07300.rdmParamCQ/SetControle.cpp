#include <set>

#include "Methods.h"
#include "Schedule.h"
#include "common/DeltaValues.h"
#include "common/Transaction.h"
#include "resolver/Resolver.h"
#include "warnings/AddressRule.h"

namespace server::modules::paramcq {

namespace {

const resolver::Mapping& mapping() {
    static const resolver::Mapping m =
        resolver::mapTable("CONTROLECQ", "o registro de controle da filial",
                           "Já existe registro de controle para a filial.", "Filial não cadastrada.");
    return m;
}

// The fields of the null-field list "CDQUIMICO|NMQUIMICO|", by their names in the mapping.
std::vector<std::string> listedFields(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        const resolver::FieldMap* field = mapping().find(name);
        if (!field || field->role == resolver::Role::Shown)
            throw rpc::BadArguments("the null-field list names " + name + ", which is no field of the control record");
        names.push_back(field->name);
    }
    return names;
}

bool isEmptyText(const wire::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text && text->empty();
}

// A listed field left empty is stored as null. A listed field that holds a value (a flag the
// screen defaulted after it built the list) keeps it.
void storeEmptyAsNull(wire::Delta& delta, const std::vector<std::string>& fields) {
    for (const auto& name : fields) {
        const int index = delta.fieldIndex(name);
        if (index < 0) continue;
        const auto i = static_cast<std::size_t>(index);
        for (auto& row : delta.rows)
            if (row.status != wire::RowStatus::Deleted && isEmptyText(finalValue(delta, row, name)))
                row.current.at(i).emplace(wire::Null{});
    }
}

// The listed fields the saved record holds as null, in the list's format.
std::string storedAsNull(const wire::Delta& delta, const std::vector<std::string>& fields) {
    std::string list;
    for (const auto& name : fields) {
        bool null = false;
        for (const auto& row : delta.rows)
            if (row.status != wire::RowStatus::Deleted) null = wire::isNull(finalValue(delta, row, name));
        if (null) list += name + "|";
    }
    return list;
}

// The recipient and copy texts a row sets (every field of a new row, the changed ones of a stored
// row, so texts stored before are kept until edited) must be ones the expiry-warning routine can use.
void checkWarningAddresses(const wire::Delta& delta) {
    const std::pair<const char*, const char*> texts[] = {{"DSEMAILAVISO", "no e-mail para aviso de reanálise"},
                                                         {"DSCCEMAILAVISO", "no Cc"}};
    for (const auto& row : delta.rows)
        for (const auto& [field, where] : texts) {
            const int index = delta.fieldIndex(field);
            if (index < 0 || row.status == wire::RowStatus::Deleted) continue;
            const auto& set = row.current.at(static_cast<std::size_t>(index));
            const auto* text = set ? std::get_if<std::string>(&*set) : nullptr;
            if (!text) continue;
            const auto malformed = warnings::malformedAddresses(*text);
            if (!malformed.empty())
                throw resolver::Refused("E-mail inválido \"" + malformed.front() + "\" " + where +
                                        ". Separe os endereços por \";\" ou \",\".");
        }
}

}  // namespace

// Saves the control record's change set; the var null-field list comes back naming the listed
// fields that were stored as null.
rpc::Method SetControle() {
    return {"SetControle",
            {{"change set", rpc::ParamKind::ChangeSet}, {"null-field list"}},
            [](rpc::Call& call) -> wire::Argument {
                const std::vector<std::string> fields = listedFields(call.text(1));
                wire::Delta delta = call.changeSet(0);
                storeEmptyAsNull(delta, fields);
                checkWarningAddresses(delta);
                inTransaction(call, [&] {
                    resolver::apply(call.session, mapping(), delta, call.now(), call.user);
                    std::set<std::string> branches;
                    for (const auto& row : delta.rows)
                        branches.insert(wire::displayText(finalValue(delta, row, "CDFILIAL")));
                    for (const auto& branch : branches) keepSchedule(call, branch);
                });
                call.setVar(1, storedAsNull(delta, fields));
                return wire::Null{};
            }};
}

}  // namespace server::modules::paramcq
