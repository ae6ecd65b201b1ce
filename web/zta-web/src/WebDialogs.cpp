/*
 * Turns dialog calls into JSON messages for the page. A message box or the report designer goes
 * through ask, which returns only with the page's answer; the busy animation goes through show and
 * is also remembered per form, so that it can be sent again to a page that comes back. Model files
 * are read here and travel inside the question, limited in size and with their UTF-8 repaired.
 */
#include "WebDialogs.h"

#include <filesystem>
#include <fstream>

#include <strings/Utf8.h>
#include <vcl/Texts.h>

namespace zweb {

namespace {

struct ButtonName {
    vcl::MsgDlgBtn button;
    const char* name;
};
// Used in both directions: for the names sent to the page and for reading the one it answers. The
// order here is the order in which a message's buttons are sent.
constexpr ButtonName buttonNames[] = {
    {vcl::MsgDlgBtn::Yes, "yes"},           {vcl::MsgDlgBtn::No, "no"},       {vcl::MsgDlgBtn::OK, "ok"},
    {vcl::MsgDlgBtn::Cancel, "cancel"},     {vcl::MsgDlgBtn::Abort, "abort"}, {vcl::MsgDlgBtn::Retry, "retry"},
    {vcl::MsgDlgBtn::Ignore, "ignore"},     {vcl::MsgDlgBtn::All, "all"},     {vcl::MsgDlgBtn::NoToAll, "noToAll"},
    {vcl::MsgDlgBtn::YesToAll, "yesToAll"}, {vcl::MsgDlgBtn::Help, "help"},
};

const char* typeName(vcl::MsgDlgType type) {
    switch (type) {
        case vcl::MsgDlgType::Warning: return "warning";
        case vcl::MsgDlgType::Error: return "error";
        case vcl::MsgDlgType::Information: return "information";
        case vcl::MsgDlgType::Confirmation: return "confirmation";
        case vcl::MsgDlgType::Custom: return "custom";
    }
    // An enum can hold a value outside its named ones, which the switch lets through.
    return "custom";
}

// "dd/mm/yyyy hh:mm:ss", as the suite shows a date-time.
std::string shownDateTime(const wire::DateTime& dateTime) {
    const std::string iso = dateTime.iso();  // yyyy-mm-ddThh:mm:ss.zzz
    // Cuts by fixed positions: day at 8, month at 5, year at 0, then eight characters of time from
    // 11, which leaves the milliseconds out.
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " " + iso.substr(11, 8);
}

// The model's text, or why it is not shown: unreadable (a folder, a pipe, no such file) or larger
// than the designer reads, in which case no more than the limit is read.
std::string modelText(const std::string& file) {
    std::error_code error;
    std::ifstream in;
    // Checked before opening, since opening a pipe could block until something writes to it.
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) return std::string(vcl::libText(vcl::LibText::DesignerUnreadable));
    // One byte more than the limit, 4194305 in all: a file of exactly 4194304 bytes still passes,
    // while a full read means the file is too large.
    std::string text(maxModelBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::string(vcl::libText(vcl::LibText::DesignerUnreadable));
    if (static_cast<std::size_t>(in.gcount()) > maxModelBytes)
        return "O arquivo do modelo tem mais de " + std::to_string(maxModelBytes >> 20) +
               " MiB e não pode ser aberto no editor.";
    // A shorter file leaves the rest of the string as zero bytes, which are cut off here.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return strings::utf8Repaired(text);
}

}  // namespace

std::string answerText(const nlohmann::json& answer, const char* key) {
    // On an answer that is not an object, find gives end, so that case also ends as an empty text.
    const auto it = answer.find(key);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string withoutAccelerator(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&Fechar" becomes "Fechar" and "A&&B" becomes "A&B"; a lone & at the very end is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" stands for one "&"
        shown += text[i];
    }
    return shown;
}

vcl::ModalResult WebDialogs::messageDlg(const vcl::MessageRequest& request) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const ButtonName& b : buttonNames)
        if (request.buttons.contains(b.button)) buttons.push_back(b.name);
    const nlohmann::json answer = page_.ask({{"op", "message"},
                                             {"text", request.text},
                                             {"type", typeName(request.type)},
                                             {"caption", request.caption},
                                             {"buttons", buttons}});
    const std::string pressed = answerText(answer, "button");
    for (const ButtonName& b : buttonNames)
        if (pressed == b.name && request.buttons.contains(b.button)) return vcl::modalResultOf(b.button);
    return vcl::mrCancel;  // closed without a button, as the window's close box does
}

void WebDialogs::showError(const std::string& message) {
    // Goes through the message box, so it too waits for the page's answer, which is not needed
    // with a single button.
    messageDlg({.text = message, .type = vcl::MsgDlgType::Error, .buttons = {vcl::MsgDlgBtn::OK}, .caption = {}});
}

void WebDialogs::showBusy(vcl::Form* over, int kind, const std::string& caption) {
    // Kind 1 is saving, any other kind reading; an empty caption says which.
    const std::string shownCaption =
        caption.empty() ? std::string(vcl::libText(kind == 1 ? vcl::LibText::BusySaving : vcl::LibText::BusyQuerying))
                        : caption;
    const nlohmann::json change{{"op", "busy"},
                                {"form", page_.elementOf(over)},
                                {"kind", kind == 1 ? "saving" : "reading"},
                                {"caption", shownCaption}};
    busy_[over] = change;  // shown again over the same form: the newest kind and caption
    page_.show(change);
}

void WebDialogs::hideBusy(vcl::Form* over) {
    const auto it = busy_.find(over);
    if (it == busy_.end()) return;
    // Takes the element number stored when the animation was shown, so the page ends the one it
    // was told of without looking the form up again.
    const nlohmann::json change{{"op", "busy"}, {"form", it->second["form"]}, {"done", true}};
    busy_.erase(it);
    page_.show(change);
}

// Gives the stored messages just as they were first sent, one for each form still busy, in the
// map's key order.
std::vector<nlohmann::json> WebDialogs::shown() const {
    std::vector<nlohmann::json> changes;
    for (const auto& [form, change] : busy_) changes.push_back(change);
    return changes;
}

void WebDialogs::designReport(const host::ReportDesign& report) {
    using nlohmann::json;
    // Label and value pairs. The file name and connection text are repaired because the JSON
    // library by default throws when it writes out invalid UTF-8.
    const json detail = json::array(
        {json::array({vcl::libText(vcl::LibText::DesignerModel), strings::utf8Repaired(report.file)}),
         json::array({vcl::libText(vcl::LibText::DesignerConnection), strings::utf8Repaired(report.connectString)}),
         json::array({vcl::libText(vcl::LibText::DesignerDate), shownDateTime(report.dateTime)})});
    // Returns once the page has answered; the answer is not used, so nothing done in the window
    // changes the model file.
    page_.ask({{"op", "designer"},
               {"title", vcl::libText(vcl::LibText::DesignerTitle)},
               {"details", detail},
               {"content", modelText(report.file)},
               {"close", withoutAccelerator(vcl::libText(vcl::LibText::ButtonClose))}});
}

}  // namespace zweb
