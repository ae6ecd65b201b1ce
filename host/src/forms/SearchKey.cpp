// F2 on the base form: the search of the focused box from the keyboard.
#include "host/forms/BtnPesquisa.h"
#include "host/forms/PadraoSimples.h"
#include "vcl/data/DBGrid.h"

namespace host {
namespace {

TBtnPesquisa* searchButtonOf(const vcl::WinControl& container, const vcl::Control& box) {
    for (vcl::Control* child : container.controls()) {
        if (auto* button = dynamic_cast<TBtnPesquisa*>(child); button && button->Associate() == &box) return button;
        if (auto* inner = dynamic_cast<vcl::WinControl*>(child))
            if (TBtnPesquisa* found = searchButtonOf(*inner, box)) return found;
    }
    return nullptr;
}

}  // namespace

bool TfrmPadraoSimples::keyDown(vcl::Key key, vcl::ShiftState shift) {
    vcl::WinControl* box = activeControl();
    if (key != vcl::Key::F2 || shift != vcl::ShiftState{} || !box) return false;
    if (auto* grid = dynamic_cast<vcl::DBGrid*>(box)) {
        if (grid->cellButton() != vcl::CellButton::Ellipsis) return false;
        grid->userPressEditButton();
        return true;
    }
    TBtnPesquisa* button = searchButtonOf(*this, *box);
    if (!button) return false;
    button->userClick();  // a hidden or disabled button does nothing, as to a click
    return true;
}

}  // namespace host
