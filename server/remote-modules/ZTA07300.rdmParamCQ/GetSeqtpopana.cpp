#include "Methods.h"
#include "common/Packets.h"

namespace server::modules::paramcq {

// The next row number of the branch's operation types, as text: one above the highest in use.
rpc::Method GetSeqtpopana() {
    return {"GetSeqtpopana", {{"branch"}}, [](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                const auto highest = call.query("SELECT MAX(NRSEQTPOPANA) FROM TIPOOPERANA WHERE CDFILIAL = :p1", p,
                                                {number("NRSEQTPOPANA")});
                const wire::Value& value = highest.rows.at(0).at(0);
                const long long next = wire::isNull(value) ? 1 : static_cast<long long>(std::get<double>(value)) + 1;
                return std::to_string(next);
            }};
}

}  // namespace server::modules::paramcq
