/*
 * Turns dialog buttons into results and sends the free message functions to the application's
 * dialog service, which throws std::logic_error when none is set.
 */
#include "vcl/DialogService.h"

#include "vcl/Application.h"

namespace vcl {

ModalResult modalResultOf(MsgDlgBtn button) {
    switch (button) {
        case MsgDlgBtn::Yes: return mrYes;
        case MsgDlgBtn::No: return mrNo;
        case MsgDlgBtn::OK: return mrOk;
        case MsgDlgBtn::Cancel: return mrCancel;
        case MsgDlgBtn::Abort: return mrAbort;
        case MsgDlgBtn::Retry: return mrRetry;
        case MsgDlgBtn::Ignore: return mrIgnore;
        case MsgDlgBtn::All: return mrAll;
        case MsgDlgBtn::NoToAll: return mrNoToAll;
        case MsgDlgBtn::YesToAll: return mrYesToAll;
        // Help gives no answer of its own and shares mrNone with values outside the enumeration.
        case MsgDlgBtn::Help: return mrNone;
    }
    return mrNone;
}

ModalResult messageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, int helpContext) {
    return application().dialogs().messageDlg({text, type, buttons, {}, helpContext});
}

// OK is the only button, so the result tells the caller nothing and is dropped.
void showMessage(const std::string& text) {
    application().dialogs().messageDlg({text, MsgDlgType::Information, {MsgDlgBtn::OK}, {}, 0});
}

}  // namespace vcl
