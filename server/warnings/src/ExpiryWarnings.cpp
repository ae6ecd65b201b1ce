// The routine behind EnviaEmailAnaVenc: queue each branch's warning, then have the courier deliver
// what the outbox holds.

#include "warnings/ExpiryWarnings.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "Addresses.h"
#include "Answer.h"
#include "AlertSettings.h"
#include "DueAnalyses.h"
#include "Outbox.h"
#include "db/Dialect.h"
#include "sql/Transaction.h"

namespace server::warnings {

namespace {

constexpr double maxDaysOfNotice = 999;  // what the three-digit days box allows
const std::string notQueued = "; o aviso não foi gerado.";
const std::string noneDue = "Nenhum aviso de vencimento a enviar: nenhum e-mail foi enviado.";
const std::string alreadyRunning =
    "A rotina de aviso de vencimento já está em execução; os avisos gerados serão enviados pelo servidor.";
constexpr long long routineLockKey = 7'500'017;  // the routine's advisory lock on PostgreSQL

// Checks one branch's settings; each problem is a line of the answer and keeps the warning from being queued.
bool settingsUsable(const AlertSetting& setting, const AddressList& to, const AddressList& cc, Answer& answer) {
    bool usable = true;
    const double days = setting.daysOfNotice;
    if (!std::isfinite(days) || days < 0 || days > maxDaysOfNotice) {
        answer.add(setting.branch,
                   "quantidade de dias para aviso inválida (" + wire::displayText(days) + ")" + notQueued);
        usable = false;
    }
    if (to.addresses.empty() && to.malformed.empty()) {
        answer.add(setting.branch, "nenhum e-mail para aviso de reanálise informado" + notQueued);
        usable = false;
    }
    for (const auto& [list, where] : {std::pair{&to, "no e-mail para aviso"}, std::pair{&cc, "no Cc"}})
        for (const auto& bad : list->malformed) {
            answer.add(setting.branch, "e-mail inválido \"" + bad + "\" " + where + notQueued);
            usable = false;
        }
    return usable;
}

// True when the branch had a warning due and it was queued.
bool queueBranchWarning(soci::session& session, const AlertSetting& setting, wire::DateTime today, Answer& answer) {
    const AddressList to = splitAddresses(setting.recipients);
    const AddressList cc = splitAddresses(setting.copies);
    if (!settingsUsable(setting, to, cc, answer)) return false;
    const int days = static_cast<int>(std::floor(setting.daysOfNotice));
    const std::vector<DueAnalysis> due = dueAnalyses(session, setting.branch.code, days, today);
    if (due.empty()) return false;
    const Warning warning{setting.branch, to.addresses, cc.addresses, warningSubject(setting.branch),
                          warningBody(setting.branch, days, due, today)};
    queueWarning(session, warning, due, today);
    return true;
}

// Queues the due warnings of every branch, in one transaction that holds the routine's lock in the
// database (SQLite's write lock, an advisory lock on PostgreSQL). Answers how many were queued, or
// nothing when another run holds the lock.
std::optional<std::size_t> queueDueWarnings(soci::session& session, wire::DateTime today, Answer& answer) {
    const db::Dialect& dialect = db::dialectOf(session);
    sql::Transaction transaction(session, dialect.kind);
    if (const std::string_view tryLock = dialect.tryTransactionLock; !tryLock.empty()) {
        int locked = 0;
        session << std::string(tryLock), soci::use(routineLockKey), soci::into(locked);
        if (!locked) return std::nullopt;
    }
    std::size_t queued = 0;
    for (const auto& setting : alertSettings(session))
        if (queueBranchWarning(session, setting, today, answer)) ++queued;
    transaction.commit();
    return queued;
}

// Nothing queued by this run and nothing left in the outbox: the answer says no warning went out.
void reportDelivery(soci::session& session, Courier* courier, std::size_t queued, Answer& answer) {
    const std::size_t waiting = pendingCount(session);
    if (waiting == 0) {
        if (queued == 0) answer.add(noneDue);
        return;
    }
    if (!courier) {
        answer.add("Nenhum servidor SMTP configurado: " + waitingText(waiting));
        return;
    }
    if (!isEmailAddress(courier->relay().from)) {
        answer.add("Remetente \"" + courier->relay().from + "\" do servidor SMTP inválido: " + waitingText(waiting));
        return;
    }
    const DeliveryReport report = courier->deliverAndReport();
    switch (report.state) {
        case DeliveryReport::State::Done:
            for (const auto& line : report.lines) answer.add(line);
            break;
        case DeliveryReport::State::Delivering:
            answer.add("Envio em andamento pelo servidor: " + waitingText(waiting));
            break;
        case DeliveryReport::State::Retrying:
            answer.add("Servidor SMTP indisponível (" + report.lastError + "), nova tentativa em " +
                       std::to_string(report.retryIn.count()) + " s: " + waitingText(waiting));
            break;
    }
}

}  // namespace

std::size_t waitingWarnings(soci::session& session) { return pendingCount(session); }

std::string run(soci::session& session, Courier* courier, wire::DateTime today) {
    // One run at a time, so two users pressing the button together queue nothing twice; the next
    // caller is answered at once.
    static std::mutex running;
    std::unique_lock inThisServer(running, std::try_to_lock);
    Answer answer;
    const std::optional<std::size_t> queued =
        inThisServer.owns_lock() ? queueDueWarnings(session, today, answer) : std::nullopt;
    if (!queued) return alreadyRunning;
    inThisServer.unlock();
    reportDelivery(session, courier, *queued, answer);
    return answer.text();
}

}  // namespace server::warnings
