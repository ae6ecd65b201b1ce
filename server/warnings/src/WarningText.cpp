/*
 * Composes the Portuguese subject and plain-text body of a warning, one line per analysis in the
 * order given. Line ends are "\n"; mimeText converts them when the message is sent.
 */
#include "WarningText.h"

#include "Dates.h"

namespace server::warnings {

namespace {

// A code without a label is shown as it is.
std::string situationText(const std::string& code) {
    if (code == "1") return "Quarentena";
    if (code == "2") return "Aprovado";
    return code;
}

// Expects 0 or more, which holds for what dueAnalyses selects for the same day.
std::string whenText(int days) {
    if (days == 0) return "hoje";
    if (days == 1) return "amanhã";
    return "em " + std::to_string(days) + " dias";
}

// 0 gives "vencem hoje", 1 the singular "dia", and 5 "vencem nos próximos 5 dias".
std::string noticeText(int daysOfNotice) {
    if (daysOfNotice == 0) return "vencem hoje";
    return "vencem nos próximos " + std::to_string(daysOfNotice) + (daysOfNotice == 1 ? " dia" : " dias");
}

}  // namespace

std::string branchLabel(const Branch& branch) {
    return branch.name.empty() ? branch.code : branch.code + " - " + branch.name;
}

std::string warningSubject(const Branch& branch) {
    return "Aviso de vencimento de análises - Filial " + branchLabel(branch);
}

std::string warningBody(const Branch& branch, int daysOfNotice, const std::vector<DueAnalysis>& analyses,
                        wire::DateTime today) {
    std::string body = "As análises abaixo da filial " + branchLabel(branch) + " " + noticeText(daysOfNotice) + ":\n\n";
    for (const auto& a : analyses) {
        body += "Análise " + std::to_string(a.number) + " | Produto " + a.productCode + " - " + a.productName;
        if (!a.lot.empty()) body += " | Lote " + a.lot;
        // The day count is relative to `today`, the day of queuing, and is fixed in the stored
        // text even if delivery comes later.
        body += " | " + situationText(a.situation) + " | Vencimento " + dayText(a.expiry) + " (" +
                whenText(daysBetween(today, a.expiry)) + ")\n";
    }
    body += "\nMensagem gerada automaticamente pela rotina de aviso de vencimento de análises.\n";
    return body;
}

}  // namespace server::warnings
