#include "qtws/EditPeer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <vcl/Edit.h>

#include "qtws/Conversions.h"

namespace qtws {

EditPeer::EditPeer(WidgetSet& set, vcl::Edit& edit, QWidget* parent) : Peer(set, edit, new QLineEdit(parent)) {
    line()->setDragEnabled(false);
    line()->setAcceptDrops(false);
    line()->setFrame(true);
}

vcl::Edit* EditPeer::edit() const { return static_cast<vcl::Edit*>(control()); }

QLineEdit* EditPeer::line() const { return static_cast<QLineEdit*>(widget()); }

void EditPeer::apply(vcl::Property property) {
    vcl::Edit* e = edit();
    if (!e) return;
    switch (property) {
        case vcl::Property::Text:
            line()->setText(toQString(e->text()));
            applySelection();
            break;
        case vcl::Property::Selection:
            applySelection();
            break;
        case vcl::Property::ReadOnly:
            line()->setReadOnly(e->readOnly());
            break;
        case vcl::Property::Alignment:
            line()->setAlignment(toQAlignment(e->alignment()));
            break;
        default:
            Peer::apply(property);
    }
}

void EditPeer::applySelection() {
    if (edit()->allSelected())
        line()->selectAll();
    else
        line()->setCursorPosition(static_cast<int>(line()->text().size()));
}

bool EditPeer::userKey(QKeyEvent& event) {
    vcl::Edit* e = edit();
    switch (event.key()) {
        case Qt::Key_Backspace: e->userTypeChar(8); return true;
        case Qt::Key_Delete: e->userDelete(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: e->userTypeChar(13); return true;
        case Qt::Key_Escape: e->userTypeChar(27); return true;
        default: break;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        e->userSelectAll();
        return true;
    }
    if (event.matches(QKeySequence::Copy)) return false;  // copying changes nothing
    if (event.matches(QKeySequence::Paste)) {
        e->userTypeText(toStdString(QGuiApplication::clipboard()->text()));  // typed as by the keys
        return true;
    }
    const QString typed = event.text();
    if (!typed.isEmpty() && typed.front().isPrint()) e->userTypeText(toStdString(typed));
    return true;  // caret keys and everything else leave the text as the model has it
}

bool EditPeer::userMouse(QMouseEvent& event) {
    if (event.button() == Qt::LeftButton && event.type() == QEvent::MouseButtonPress) edit()->userClick();
    return true;
}

bool EditPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && control() && event->type() == QEvent::InputMethod) {
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!committed.isEmpty()) edit()->userTypeText(toStdString(committed));
        return true;
    }
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
