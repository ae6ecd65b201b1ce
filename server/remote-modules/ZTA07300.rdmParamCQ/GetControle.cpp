#include "Methods.h"
#include "schema/Catalog.h"

namespace server::modules::paramcq {

// The control record of a branch: no row when the branch has none yet. Its query and fields follow
// the table's description, so they are made once, with the module.
rpc::Method GetControle() {
    const schema::Table& t = schema::table("CONTROLECQ");
    std::string columns;
    for (const auto& c : t.columns) columns += (columns.empty() ? "" : ", ") + c.name;
    auto fields = std::make_shared<const wire::PacketFields>(schema::fieldsOf(t));
    return {"GetControle",
            {{"branch"}},
            [query = "SELECT " + columns + " FROM CONTROLECQ WHERE CDFILIAL = :p1",
             fields](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                return call.query(query, p, fields->fields());
            },
            fields};
}

}  // namespace server::modules::paramcq
