#include <cstdio>

#include "Module.h"
#include "common/Packets.h"

namespace server::modules::docfiscsaida {

namespace {

// YYYYMMDDhhmmss
std::string stamp(wire::DateTime t) {
    const std::string iso = t.iso();  // YYYY-MM-DDThh:mm:ss.mmm
    return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2) + iso.substr(11, 2) + iso.substr(14, 2) +
           iso.substr(17, 2);
}

}  // namespace

// The report designer's settings for a certificate model: two lines, the connect string of the
// database (without password) and the time stamp of the model's last change. A model the table
// knows gets its stored file name written back (its spelling may differ in letter case); an
// unknown one keeps its name and is stamped now, as a new model.
rpc::Method RetornaRel(std::string reportConnect) {
    return {"RetornaRel",
            {{"file name"}, {"empty text"}},
            [reportConnect = std::move(reportConnect)](rpc::Call& call) -> wire::Argument {
                sql::Params p;
                p.text(call.text(0));
                const auto model = call.query(
                    "SELECT NMARQUIVO, DTHRALTERACAO FROM MODELORELATORIO "
                    "WHERE UPPER(NMARQUIVO) = UPPER(:p1)",
                    p, {text("NMARQUIVO", 255), dateTime("DTHRALTERACAO")});
                wire::DateTime changed = call.now();
                if (!model.rows.empty()) {
                    call.setVar(0, std::get<std::string>(model.rows[0][0]));
                    changed = std::get<wire::DateTime>(model.rows[0][1]);
                }
                return reportConnect + "\r\n" + stamp(changed);
            }};
}

}  // namespace server::modules::docfiscsaida
