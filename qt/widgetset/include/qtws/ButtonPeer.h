#pragma once
// ButtonPeer: push buttons and flat tool buttons. A click (released over the button), or Space
// and Enter on a focused push button, goes to the button's click entry point. Buttons without a
// caption show the glyph the widget set's glyph provider gives for them.
#include "qtws/Peer.h"

class QAbstractButton;

namespace vcl {
class Button;
class SpeedButton;
}  // namespace vcl

namespace qtws {

class ButtonPeer : public Peer {
public:
    ButtonPeer(WidgetSet& set, vcl::Button& button, QWidget* parent);
    ButtonPeer(WidgetSet& set, vcl::SpeedButton& button, QWidget* parent);

protected:
    void apply(vcl::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Button; }
    bool userKey(QKeyEvent& event) override;

private:
    QAbstractButton* button() const;
    void applyLook();
};

}  // namespace qtws
