#include <cstdlib>
#include <set>

#include "Methods.h"
#include "common/Packets.h"
#include "resolver/Resolver.h"

namespace server::modules::paramcq {

namespace {

constexpr long highestNumber = 999;  // NRAUTGRUPOP has three digits

// The numbers in use; a stored text that is not a number takes none.
std::set<long> numbersInUse(rpc::Call& call) {
    sql::Params p;
    p.text(call.text(0)).text(call.text(1));
    std::set<long> used;
    for (const auto& row : call.query("SELECT NRAUTGRUPOP FROM AUTGRUPOP WHERE CDGRUPOPER = :p1 AND IDAUTGRUPOP = :p2",
                                      p, {text("NRAUTGRUPOP", 0)})
                               .rows) {
        const std::string& stored = std::get<std::string>(row[0]);
        char* end = nullptr;
        const long n = std::strtol(stored.c_str(), &end, 10);
        if (end != stored.c_str() && *end == '\0') used.insert(n);
    }
    return used;
}

}  // namespace

// The number of a new authorisation of a group and type: the next one after the highest in use,
// or, once 999 is taken, the lowest free one.
rpc::Method GetMaximo() {
    return {
        "GetMaximo", {{"operator group"}, {"authorisation type"}}, [](rpc::Call& call) -> wire::Argument {
            const std::set<long> used = numbersInUse(call);
            long next = used.empty() ? 1 : *used.rbegin() + 1;
            if (next > highestNumber) {
                next = 1;
                while (used.contains(next)) ++next;
            }
            if (next > highestNumber)
                throw resolver::Refused("Não há número livre para outra permissão deste grupo e tipo de autorização.");
            wire::DataPacket packet;
            packet.fields = {number("NRAUTGRUPOP")};
            packet.rows.push_back({static_cast<double>(next)});
            return packet;
        }};
}

}  // namespace server::modules::paramcq
