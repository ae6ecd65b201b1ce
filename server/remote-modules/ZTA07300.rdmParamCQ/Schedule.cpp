/*
 * Brings a branch's row in AGENDAREANALISE into line with the flag in its control record. It reads
 * the flag and the schedule, then inserts, reactivates or deactivates the row, or writes nothing
 * when they already agree. SetControle calls it after applying its change set in the same
 * transaction, so the flag read is the new one.
 */
#include "Schedule.h"

#include "common/Packets.h"
#include "sql/Query.h"

namespace server::modules::paramcq {

namespace {

constexpr std::int64_t hourMs = 3'600'000;
constexpr std::int64_t dayMs = 24 * hourMs;
constexpr std::int64_t runHour = 6;

wire::DateTime nextRun(wire::DateTime now) {
    // Dropping the remainder of the day gives midnight. At 05:00 the run is today at 06:00; at
    // exactly 06:00 it is tomorrow, since the run must lie after now.
    const std::int64_t today = now.ms - now.ms % dayMs + runHour * hourMs;
    return {today > now.ms ? today : today + dayMs};
}

bool generatesReanalyses(rpc::Call& call, const std::string& branch) {
    sql::Params p;
    p.text(branch);
    const auto record =
        call.query("SELECT IDGERAREANALISE FROM CONTROLECQ WHERE CDFILIAL = :p1", p, {text("IDGERAREANALISE", 1)});
    // A missing record or a null flag counts as not wanted.
    return !record.rows.empty() && record.rows[0][0] == wire::Value("S");
}

}  // namespace

void keepSchedule(rpc::Call& call, const std::string& branch) {
    const bool wanted = generatesReanalyses(call, branch);
    sql::Params p;
    p.text(branch);
    const auto schedule = call.query("SELECT IDATIVO, DTHRPROXIMACONSULTA FROM AGENDAREANALISE WHERE CDFILIAL = :p1", p,
                                     {text("IDATIVO", 1), dateTime("DTHRPROXIMACONSULTA")});
    const bool exists = !schedule.rows.empty();
    // An active flag without a next run does not count as active, so the row gets a new date
    // below.
    const bool active = exists && schedule.rows[0][0] == wire::Value("S") && !wire::isNull(schedule.rows[0][1]);
    sql::Params change;
    if (wanted && !exists) {
        change.text(branch).dateTime(nextRun(call.now()));
        sql::execute(call.session,
                     "INSERT INTO AGENDAREANALISE (CDFILIAL, IDATIVO, DTHRULTIMACONSULTA, DTHRPROXIMACONSULTA) "
                     "VALUES (:p1, 'S', NULL, :p2)",
                     change);
    } else if (wanted && !active) {
        // The date is bound first here, as :p1, the reverse of the insert.
        change.dateTime(nextRun(call.now())).text(branch);
        sql::execute(call.session,
                     "UPDATE AGENDAREANALISE SET IDATIVO = 'S', DTHRPROXIMACONSULTA = :p1 WHERE CDFILIAL = :p2",
                     change);
    } else if (!wanted && exists && schedule.rows[0][0] == wire::Value("S")) {
        change.text(branch);
        sql::execute(call.session,
                     "UPDATE AGENDAREANALISE SET IDATIVO = 'N', DTHRPROXIMACONSULTA = NULL WHERE CDFILIAL = :p1",
                     change);
    }
}

}  // namespace server::modules::paramcq
