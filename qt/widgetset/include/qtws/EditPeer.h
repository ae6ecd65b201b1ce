#pragma once
// EditPeer: an edit (plain, masked or data-aware) as a line edit. Every key goes to the edit's
// typing and caret entry points, a click, a drag or a double click to its pointer entry points at
// the character under the pointer, cut, copy and paste to the edit (with the system clipboard),
// and the line edit shows the text, caret and selection the edit then holds; it never changes
// them by itself (no Qt mask, no validator, no context menu).
#include "qtws/Peer.h"

class QLineEdit;

namespace vcl {
class Edit;
}

namespace qtws {

class EditPeer : public Peer {
public:
    EditPeer(WidgetSet& set, vcl::Edit& edit, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    bool userKey(QKeyEvent& event) override;
    bool userMouse(QMouseEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vcl::Edit* edit() const;
    QLineEdit* line() const;
    void applySelection();
};

}  // namespace qtws
