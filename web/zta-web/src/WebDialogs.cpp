#include "WebDialogs.h"

namespace zweb {

namespace {

struct ButtonName {
    vcl::MsgDlgBtn button;
    const char* name;
};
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
    return "custom";
}

}  // namespace

vcl::ModalResult WebDialogs::messageDlg(const vcl::MessageRequest& request) {
    nlohmann::json buttons = nlohmann::json::array();
    for (const ButtonName& b : buttonNames)
        if (request.buttons.contains(b.button)) buttons.push_back(b.name);
    const nlohmann::json answer = ask_({{"op", "message"},
                                        {"text", request.text},
                                        {"type", typeName(request.type)},
                                        {"caption", request.caption},
                                        {"buttons", buttons}});
    const std::string pressed = answer.value("button", "");
    for (const ButtonName& b : buttonNames)
        if (pressed == b.name && request.buttons.contains(b.button)) return vcl::modalResultOf(b.button);
    return vcl::mrCancel;  // closed without a button, as the window's close box does
}

void WebDialogs::showError(const std::string& message) {
    messageDlg({.text = message, .type = vcl::MsgDlgType::Error, .buttons = {vcl::MsgDlgBtn::OK}, .caption = {}});
}

// The windows below have no web form yet: the page is told plainly, and the screen goes on as if
// the user had cancelled them.
std::optional<std::string> WebDialogs::executeOpenDialog(const vcl::OpenDialog&) {
    showError("A escolha de arquivos ainda não está disponível no navegador.");
    return std::nullopt;
}

bool WebDialogs::search(vcl::DataSource&, const std::string& title, const std::string&) {
    showError("A pesquisa \"" + title + "\" ainda não está disponível no navegador.");
    return false;
}

void WebDialogs::findRecord(vcl::DataSet&, const std::vector<vcl::FindChoice>&) {
    showError("A procura de registros ainda não está disponível no navegador.");
}

void WebDialogs::showBusy(vcl::Form*, int, const std::string&) {}

void WebDialogs::hideBusy(vcl::Form*) {}

void WebDialogs::designReport(const host::ReportDesign&) {
    showError("O editor de relatórios ainda não está disponível no navegador.");
}

}  // namespace zweb
