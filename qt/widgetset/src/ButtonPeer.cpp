/*
 * Shows push buttons as QPushButton and speed buttons as QToolButton, both handled as
 * QAbstractButton. Text and Appearance rebuild the whole look, because the glyph depends on the
 * caption. Space, Return and Enter reach the control as userClick.
 */
#include "qtws/ButtonPeer.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include <vcl/Button.h>
#include <vcl/SpeedButton.h>

#include "qtws/Conversions.h"
#include "qtws/WidgetSet.h"

namespace qtws {

ButtonPeer::ButtonPeer(WidgetSet& set, vcl::Button& button, QWidget* parent)
    : Peer(set, button, new QPushButton(parent)) {}

ButtonPeer::ButtonPeer(WidgetSet& set, vcl::SpeedButton& button, QWidget* parent)
    : Peer(set, button, new QToolButton(parent)) {}

QAbstractButton* ButtonPeer::button() const { return static_cast<QAbstractButton*>(widget()); }

void ButtonPeer::apply(vcl::Property property) {
    if (!control()) return;
    switch (property) {
        case vcl::Property::Text:
        case vcl::Property::Appearance: applyLook(); break;
        default: Peer::apply(property);
    }
}

void ButtonPeer::applyLook() {
    const vcl::Control& c = *control();
    button()->setText(toQString(c.caption()));
    // The glyph provider is asked only while the caption is empty; once there is a caption, the
    // null icon set below removes an earlier glyph.
    const QIcon glyph = c.caption().empty() ? widgetSet().glyphFor(c) : QIcon();
    button()->setIcon(glyph);
    if (!glyph.isNull()) button()->setIconSize(QSize(16, 16));
    if (auto* tool = qobject_cast<QToolButton*>(button())) {
        const auto* speed = dynamic_cast<const vcl::SpeedButton*>(&c);
        tool->setAutoRaise(speed && speed->flat());
    }
}

bool ButtonPeer::userKey(QKeyEvent& event) {
    const bool press = event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Repeats are skipped, so a held key clicks once. Other keys do nothing here but still return
    // true.
    if (press && !event.isAutoRepeat()) control()->userClick();
    return true;
}

}  // namespace qtws
