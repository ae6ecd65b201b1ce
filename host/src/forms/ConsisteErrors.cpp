// Consiste's error helpers: a validation's message and the check of a server reply.
#include <utility>

#include "host/forms/Consiste.h"
#include "host/forms/ServerFailure.h"
#include "vcl/DialogService.h"
#include "vcl/Exceptions.h"

namespace host::Consiste {

namespace {

void showError(const std::string& text, int helpContext) {
    vcl::messageDlg(text, vcl::MsgDlgType::Error, {vcl::MsgDlgBtn::OK}, helpContext);
}

}  // namespace

void MensErro(const std::string& text, bool stop) {
    showError(text, 0);
    if (stop) vcl::Abort();
}

ServerResult CheckResultServ(wire::CallReply reply, bool showMessage, int helpContext) {
    if (reply.ok) return ServerResult(std::move(reply.result), std::move(reply.vars));
    if (!showMessage) throw vcl::Exception(reply.error);
    showError(reply.error, helpContext);
    throw EServerFailure(reply.error);
}

}  // namespace host::Consiste
