// Consiste's control helpers: enabling a container's controls.
#include <algorithm>
#include <vector>

#include "host/forms/Consiste.h"
#include "vcl/WinControl.h"

namespace host::Consiste {

namespace {

// Owned by a container while SetChildEnabled holds its controls disabled: the controls that were
// disabled before, which enabling leaves alone. Only compared, never dereferenced.
class KeptDisabled : public vcl::Component {
public:
    KeptDisabled(vcl::Component* owner, std::vector<const vcl::Control*> controls)
        : vcl::Component(owner), controls_(std::move(controls)) {}
    bool keeps(const vcl::Control* control) const {
        return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
    }

private:
    const std::vector<const vcl::Control*> controls_;
};

KeptDisabled* keptDisabledOf(const vcl::WinControl& container) {
    for (vcl::Component* c : container.components())
        if (auto* kept = dynamic_cast<KeptDisabled*>(c)) return kept;
    return nullptr;
}

void collectDescendants(const vcl::WinControl& container, std::vector<vcl::Control*>& out) {
    for (vcl::Control* child : container.controls()) {
        out.push_back(child);
        if (auto* inner = dynamic_cast<vcl::WinControl*>(child)) collectDescendants(*inner, out);
    }
}

}  // namespace

void SetChildEnabled(vcl::WinControl& container, bool enabled) {
    std::vector<vcl::Control*> descendants;
    collectDescendants(container, descendants);
    KeptDisabled* kept = keptDisabledOf(container);
    if (enabled) {
        for (vcl::Control* control : descendants)
            if (!kept || !kept->keeps(control)) control->setEnabled(true);
        delete kept;
        return;
    }
    if (!kept) {
        std::vector<const vcl::Control*> alreadyDisabled;
        for (const vcl::Control* control : descendants)
            if (!control->enabled()) alreadyDisabled.push_back(control);
        new KeptDisabled(&container, std::move(alreadyDisabled));
    }
    for (vcl::Control* control : descendants) control->setEnabled(false);
}

}  // namespace host::Consiste
