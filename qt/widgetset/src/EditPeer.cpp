/*
 * Mirrors a single-line edit in a QLineEdit that displays but does not edit. Keys, mouse and input
 * method text are turned into calls on the edit's user entry points and consumed, so Qt's own
 * editing does not run. What the model makes of them comes back through apply, which sets the text
 * first and the caret and selection after it.
 */
#include "qtws/EditPeer.h"

#include <optional>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <vcl/Edit.h>

#include "qtws/Conversions.h"
#include "qtws/LineMirror.h"

namespace qtws {

EditPeer::EditPeer(WidgetSet& set, vcl::Edit& edit, QWidget* parent) : Peer(set, edit, new QLineEdit(parent)) {
    // Qt's drag and drop would change the text shown without the model knowing of it.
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
            // setText moves Qt's caret to the end and drops the selection, so both are put back
            // from the model right after it.
            line()->setText(toQString(e->text()));
            applySelection();
            break;
        case vcl::Property::Selection:
        case vcl::Property::Focus: applySelection(); break;
        case vcl::Property::ReadOnly: line()->setReadOnly(e->readOnly()); break;
        case vcl::Property::Alignment: line()->setAlignment(toQAlignment(e->alignment())); break;
        default: Peer::apply(property);
    }
}

void EditPeer::applySelection() { showLine(*line(), edit()->lineEditor(), edit()->selectionShown()); }

namespace {

// The caret move of an arrow, Home or End key, with Ctrl moving by words.
std::optional<vcl::CaretMove> caretMoveOf(const QKeyEvent& event) {
    // Ctrl makes a difference for the arrows only; Home and End give the same move with or without
    // it.
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
        case Qt::Key_Left: return ctrl ? vcl::CaretMove::WordLeft : vcl::CaretMove::Left;
        case Qt::Key_Right: return ctrl ? vcl::CaretMove::WordRight : vcl::CaretMove::Right;
        case Qt::Key_Home: return vcl::CaretMove::Home;
        case Qt::Key_End: return vcl::CaretMove::End;
        default: return std::nullopt;
    }
}

}  // namespace

bool EditPeer::userKey(QKeyEvent& event) {
    vcl::Edit* e = edit();
    if (const auto move = caretMoveOf(event)) {
        e->userMoveCaret(*move, event.modifiers() & Qt::ShiftModifier);
        return true;
    }
    switch (event.key()) {
        // Backspace, Enter and Escape reach the edit as the characters 8, 13 and 27, while Delete
        // has entry points of its own.
        case Qt::Key_Backspace: e->userTypeChar(8); return true;
        case Qt::Key_Delete:
            if (event.modifiers() & Qt::ShiftModifier)
                e->userCut();
            else
                e->userDelete();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: e->userTypeChar(13); return true;
        case Qt::Key_Escape: e->userTypeChar(27); return true;
        default: break;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        e->userSelectAll();
        return true;
    }
    if (event.matches(QKeySequence::Copy)) {
        e->userCopy();
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        e->userCut();
        return true;
    }
    if (event.matches(QKeySequence::Paste)) {
        e->userPaste();
        return true;
    }
    // A key such as Ctrl with a letter can carry a control character as its text; the test of the
    // first character keeps it from being typed.
    const QString typed = event.text();
    if (!typed.isEmpty() && typed.front().isPrint()) e->userTypeText(toStdString(typed));
    return true;  // everything else leaves the text and caret as the model has them
}

bool EditPeer::userMouse(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return true;
    const int at = characterAt(*line(), event.position().toPoint());
    // Qt sends a press before the double-click event, so the caret has already been placed when
    // the word is selected. Releases fall through both tests and are just consumed.
    if (event.type() == QEvent::MouseButtonPress) edit()->userClickAt(at, event.modifiers() & Qt::ShiftModifier);
    if (event.type() == QEvent::MouseButtonDblClick) edit()->userSelectWordAt(at);
    return true;
}

bool EditPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && control() && event->type() == QEvent::MouseMove) {
        auto& move = static_cast<QMouseEvent&>(*event);
        // In a move event button() is NoButton, so the left button is looked up among the buttons
        // held down. Moves without it are consumed too, and Qt does not start a selection of its
        // own.
        if (move.buttons() & Qt::LeftButton) edit()->userDragTo(characterAt(*line(), move.position().toPoint()));
        return true;
    }
    if (watched == widget() && control() && event->type() == QEvent::InputMethod) {
        // Only committed text goes to the model. Text still being composed has an empty commit
        // string and is consumed without being shown.
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!committed.isEmpty()) edit()->userTypeText(toStdString(committed));
        return true;
    }
    return Peer::eventFilter(watched, event);
}

}  // namespace qtws
