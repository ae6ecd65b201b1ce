// The routine behind EnviaEmailAnaVenc: queue each branch's warning, then deliver what the outbox holds.

#include "warnings/ExpiryWarnings.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Addresses.h"
#include "AlertSettings.h"
#include "DueAnalyses.h"
#include "Outbox.h"
#include "SmtpDelivery.h"

namespace server::warnings {

namespace {

constexpr double maxDaysOfNotice = 999;  // what the three-digit days box allows
const std::string notQueued = "; o aviso não foi gerado.";

class Answer {
public:
    // Line breaks inside a problem's text (a typed address, a relay's error) would split its line.
    void add(std::string line) {
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        lines_.push_back(std::move(line));
    }
    void add(const Branch& branch, const std::string& problem) { add("Filial " + branchLabel(branch) + ": " + problem); }
    std::string text() const {
        std::string text;
        for (const auto& line : lines_) text += (text.empty() ? "" : "\n") + line;
        return text;
    }

private:
    std::vector<std::string> lines_;
};

// Checks one branch's settings; each problem is a line of the answer and keeps the warning from being queued.
bool settingsUsable(const AlertSetting& setting, const AddressList& to, const AddressList& cc, Answer& answer) {
    bool usable = true;
    const double days = setting.daysOfNotice;
    if (!std::isfinite(days) || days < 0 || days > maxDaysOfNotice) {
        answer.add(setting.branch, "quantidade de dias para aviso inválida (" + wire::displayText(days) + ")" + notQueued);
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

void queueBranchWarning(soci::session& session, const AlertSetting& setting, wire::DateTime today, Answer& answer) {
    const AddressList to = splitAddresses(setting.recipients);
    const AddressList cc = splitAddresses(setting.copies);
    if (!settingsUsable(setting, to, cc, answer)) return;
    const int days = static_cast<int>(std::floor(setting.daysOfNotice));
    const std::vector<DueAnalysis> due = dueAnalyses(session, setting.branch.code, days, today);
    if (due.empty()) return;
    const Warning warning{setting.branch, to.addresses, cc.addresses, warningSubject(setting.branch),
                          warningBody(setting.branch, days, due, today)};
    queueWarning(session, warning, due, today);
}

std::string waitingText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " aviso de vencimento aguardando envio." :
                                                 " avisos de vencimento aguardando envio.");
}

void deliverPending(soci::session& session, const std::optional<SmtpRelay>& relay, wire::DateTime today,
                    Answer& answer) {
    const std::vector<PendingWarning> pending = pendingWarnings(session);
    if (pending.empty()) return;
    if (!relay) {
        answer.add("Nenhum servidor SMTP configurado: " + waitingText(pending.size()));
        return;
    }
    if (!isEmailAddress(relay->from)) {
        answer.add("Remetente \"" + relay->from + "\" do servidor SMTP inválido: " + waitingText(pending.size()));
        return;
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto& [number, warning] = pending[i];
        try {
            deliver(*relay, MailMessage{relay->from, warning.to, warning.cc, warning.subject, warning.body});
            markDelivered(session, number, today);
        } catch (const DeliveryError& e) {
            markFailed(session, number, e.what());
            answer.add(warning.branch, "o aviso nº " + std::to_string(number) + " não foi enviado: " + e.what());
            // Keeps the user from waiting out the timeout once per warning on a relay that is down.
            if (e.relayUnusable && i + 1 < pending.size()) {
                answer.add("Servidor SMTP indisponível: " + waitingText(pending.size() - i - 1));
                return;
            }
        }
    }
}

}  // namespace

std::string run(soci::session& session, const std::optional<SmtpRelay>& relay, wire::DateTime today) {
    // One run at a time in this server, so two users pressing the button together send nothing twice.
    static std::mutex running;
    const std::lock_guard lock(running);
    Answer answer;
    for (const auto& setting : alertSettings(session)) queueBranchWarning(session, setting, today, answer);
    deliverPending(session, relay, today, answer);
    return answer.text();
}

}  // namespace server::warnings
