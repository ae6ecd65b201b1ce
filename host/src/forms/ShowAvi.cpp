#include "host/forms/ShowAvi.h"

#include <map>

#include "vcl/Application.h"
#include "vcl/DialogService.h"
#include "vcl/Form.h"

namespace host::ShowAvi {

namespace {

// Open shows per form. A form that goes away with its animation up takes the animation down and is
// forgotten, so a later form at the same address starts from nothing.
struct Nesting {
    int depth = 0;
    int destroyListener = 0;
};

std::map<const vcl::Form*, Nesting>& nestings() {
    static std::map<const vcl::Form*, Nesting> byForm;
    return byForm;
}

void forgetWhenDestroyed(vcl::Form* form, Nesting& nesting) {
    if (!form) return;
    nesting.destroyListener = form->addListener([form](vcl::Property property) {
        if (property != vcl::Property::Destroying) return;
        nestings().erase(form);
        if (vcl::DialogService* dialogs = vcl::application().dialogsOrNull()) dialogs->hideBusy(form);
    });
}

}  // namespace

void ActiveShowAvi(vcl::Form* form, int kind, const std::string& caption) {
    auto it = nestings().find(form);
    if (it == nestings().end()) {
        vcl::application().dialogs().showBusy(form, kind, caption);
        it = nestings().emplace(form, Nesting{}).first;
        forgetWhenDestroyed(form, it->second);
    }
    ++it->second.depth;
}

void DeactiveShowAvi(vcl::Form* form) {
    const auto it = nestings().find(form);
    if (it == nestings().end()) return;
    if (--it->second.depth > 0) return;
    if (form) form->removeListener(it->second.destroyListener);
    nestings().erase(it);
    // Also runs from Scope's destructor while an error unwinds: it must not throw for a missing
    // dialog service.
    if (vcl::DialogService* dialogs = vcl::application().dialogsOrNull()) dialogs->hideBusy(form);
}

bool Shown(const vcl::Form* form) { return nestings().contains(form); }

Scope::Scope(vcl::Form* form, int kind, const std::string& caption) : form_(form) {
    ActiveShowAvi(form, kind, caption);
}

Scope::~Scope() { DeactiveShowAvi(form_); }

}  // namespace host::ShowAvi
