/*
 * Takes a typed code through its steps in a fixed order: empty check, width, store, look-up, fill;
 * the callbacks supply what differs between boxes.
 */
#include "shell/LookupCheck.h"

#include "host/forms/Consiste.h"
#include "resources/MessageTable.h"
#include "shell/Focus.h"

namespace zta07300 {

void LookupCheck::run(const host::TMessages& messages, bool refuseEmpty) const {
    const FocusBackOnFailure onFailure(putFocus);
    const auto refuse = [&](const char* key) {
        if (focusBeforeMessage) putFocus();
        report(messages, key);
    };
    if (host::Consiste::EmptyString(code)) {
        if (refuseEmpty) refuse(emptyKey);
        return;
    }
    const std::string fitted = width > 0 ? host::Consiste::Ajusta(code, width) : code;
    // Stored before the look-up, so a refused code stays visible in its adjusted form.
    if (store) store(fitted);
    if (!applies) return;
    if (!lookUp(fitted)) refuse(unknownKey);
    fill(fitted);
}

std::function<void()> focusInto(vcl::WinControl& box) {
    return [&box] { focusBack(box); };
}

}  // namespace zta07300
