// The expiry alerts: the days-of-notice box takes a whole number typed digit by digit, and
// "Enviar Email" runs the server's expiry-warning routine at once and shows what it answered.
#include "cli_ZTA07300.h"
#include "resources/MessageTable.h"
#include "host/forms/Consiste.h"
#include "host/forms/Messages.h"
#include "host/forms/ShowAvi.h"
#include "shell/Focus.h"
#include "vcl/DialogService.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

namespace {

constexpr char32_t kBackspace = 8;

// A box the routine needs filled: an empty one gets the focus and the message, and the click ends.
void requireFilled(vcl::DBEdit& box, const host::TMessages& messages, const char* key) {
    if (!host::Consiste::EmptyString(box.text())) return;
    zta07300::focusBack(box);
    zta07300::report(messages, key);
}

}  // namespace

// Digits and Backspace only, each of them editing the control record; any other key is dropped.
void TfrmParamZTA::dbeDiasAvisoKeyPress(vcl::Component*, char32_t& key) {
    if ((key >= U'0' && key <= U'9') || key == kBackspace)
        cdsControle->edit();
    else
        key = 0;
}

// The routine works on the settings the server holds; the boxes are only checked as shown, so a
// recipient typed and not yet confirmed lets the run start but takes no part in it.
void TfrmParamZTA::btnEnviaEmailClick(vcl::Component*) {
    requireFilled(*dbeEmails, *msgPadrao, "Email_inf");
    requireFilled(*dbeDiasAviso, *msgPadrao, "DiasEmail_inf");

    std::string answer;
    {
        host::ShowAvi::Scope busy(this, host::ShowAvi::kReading, msgPadrao->Msg("email"));
        // A failure of the call itself is an error for the host's display, not a line to inform.
        answer = host::Consiste::CheckResultServ(netEnviaEmal.Call("EnviaEmailAnaVenc"), false, 0).text();
    }
    // Any text, line breaks alone included, is what the routine had to say.
    if (!answer.empty())
        vcl::messageDlg(answer, vcl::MsgDlgType::Information, {vcl::MsgDlgBtn::OK});
    else
        msgPadrao->ShowMsg("Email_Sucesso", vcl::MsgDlgType::Information, {vcl::MsgDlgBtn::OK});
}
