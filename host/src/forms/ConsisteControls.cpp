// Consiste's control helpers: enabling a container's controls, finding a grid's column.
#include <algorithm>
#include <vector>

#include "host/forms/Consiste.h"
#include "vcl/Exceptions.h"
#include "vcl/WinControl.h"
#include "vcl/data/DBGrid.h"

namespace host::Consiste {

namespace {

// Owned by a container once SetChildEnabled has disabled its controls: the controls that were
// already disabled then (display-only boxes), which enabling leaves alone, and whether the
// container's controls are held disabled now. The pointers are only compared.
class ChildEnabling : public vcl::Component {
public:
    using vcl::Component::Component;

    bool keeps(const vcl::Control* control) const {
        return std::find(keptDisabled.begin(), keptDisabled.end(), control) != keptDisabled.end();
    }

    std::vector<const vcl::Control*> keptDisabled;
    bool heldDisabled = false;
};

ChildEnabling* childEnablingOf(const vcl::WinControl& container) {
    for (vcl::Component* c : container.components())
        if (auto* memo = dynamic_cast<ChildEnabling*>(c)) return memo;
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
    ChildEnabling* memo = childEnablingOf(container);
    if (enabled) {
        for (vcl::Control* control : descendants)
            if (!memo || !memo->keeps(control)) control->setEnabled(true);
        if (memo) memo->heldDisabled = false;
        return;
    }
    if (!memo) memo = new ChildEnabling(&container);
    if (!memo->heldDisabled) {
        memo->keptDisabled.clear();
        for (const vcl::Control* control : descendants)
            if (!control->enabled()) memo->keptDisabled.push_back(control);
        memo->heldDisabled = true;
    }
    for (vcl::Control* control : descendants) control->setEnabled(false);
}

int IndiceCol(const vcl::DBGrid& grid, std::string_view fieldName) {
    const int index = grid.columnOf(fieldName);
    if (index < 0)
        throw vcl::Exception("A grade " + grid.name() + " não tem coluna do campo " + std::string(fieldName) + ".");
    return index;
}

}  // namespace host::Consiste
