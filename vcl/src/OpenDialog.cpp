/*
 * Runs the open dialog through the application's dialog service and stores the chosen name, which
 * stays as it was when nothing is chosen.
 */
#include "vcl/OpenDialog.h"

#include "vcl/Application.h"
#include "vcl/DialogService.h"

namespace vcl {
namespace {

std::string withDefaultExtension(std::string name, const std::string& extension) {
    const auto slash = name.find_last_of("/\\");
    const auto dot = name.find_last_of('.');
    // A dot counts only after the last separator: "my.dir/report" with "txt" becomes
    // "my.dir/report.txt".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension && !extension.empty()) name += "." + extension;
    return name;
}

}  // namespace

bool OpenDialog::execute() {
    auto chosen = application().dialogs().executeOpenDialog(*this);
    if (!chosen) return false;
    fileName_ = withDefaultExtension(std::move(*chosen), defaultExt_);
    return true;
}

}  // namespace vcl
