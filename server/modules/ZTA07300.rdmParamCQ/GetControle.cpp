#include "Methods.h"
#include "schema/Catalog.h"

namespace server::modules::paramcq {

// The control record of a branch: no row when the branch has none yet.
rpc::Method GetControle() {
    return {"GetControle", {{"branch"}}, [](rpc::Call& call) -> wire::Argument {
                const schema::Table& t = schema::table("CONTROLECQ");
                std::string columns;
                for (const auto& c : t.columns) columns += (columns.empty() ? "" : ", ") + c.name;
                sql::Params p;
                p.text(call.text(0));
                return call.query("SELECT " + columns + " FROM CONTROLECQ WHERE CDFILIAL = :p1", p,
                                        schema::fieldsOf(t));
            }};
}

}  // namespace server::modules::paramcq
