#include "webws/EditPeer.h"

#include <optional>

#include "webws/WidgetSet.h"

namespace webws {

EditPeer::EditPeer(WidgetSet& set, vcl::Edit& edit) : Peer(set, edit, "edit") {}

void EditPeer::apply(vcl::Property property) {
    vcl::Edit* e = edit();
    if (!e) return;
    switch (property) {
        case vcl::Property::Text:
            Peer::apply(property);
            sendSelection();
            break;
        case vcl::Property::Selection:
        case vcl::Property::Focus: sendSelection(); break;
        case vcl::Property::ReadOnly: send("readOnly", e->readOnly()); break;
        default: Peer::apply(property);
    }
}

void EditPeer::sendSelection() {
    const vcl::LineEditor& line = edit()->lineEditor();
    const bool shown = edit()->selectionShown();
    // The caret and the other end of the selection; without a shown selection both are the caret.
    const int anchor = !shown                            ? line.caret()
                       : line.caret() == line.selStart() ? line.selStart() + line.selLength()
                                                         : line.selStart();
    send("sel", {anchor, line.caret()});
}

namespace {

std::optional<vcl::CaretMove> caretMoveOf(const KeyInput& key) {
    if (key.key == "ArrowLeft") return key.shift.ctrl ? vcl::CaretMove::WordLeft : vcl::CaretMove::Left;
    if (key.key == "ArrowRight") return key.shift.ctrl ? vcl::CaretMove::WordRight : vcl::CaretMove::Right;
    if (key.key == "Home") return vcl::CaretMove::Home;
    if (key.key == "End") return vcl::CaretMove::End;
    return std::nullopt;
}

}  // namespace

void EditPeer::controlKey(const KeyInput& key) {
    vcl::Edit* e = edit();
    if (const auto move = caretMoveOf(key)) {
        e->userMoveCaret(*move, key.shift.shift);
        return;
    }
    if (key.key == "Backspace") e->userTypeChar(8);
    if (key.key == "Delete") key.shift.shift ? e->userCut() : e->userDelete();
    if (key.key == "Enter") e->userTypeChar(13);
    if (key.key == "Escape") e->userTypeChar(27);
    if (key.shift.ctrl && (key.key == "a" || key.key == "A")) e->userSelectAll();
}

void EditPeer::userText(std::string_view text) { edit()->userTypeText(text); }

void EditPeer::userClipboard(ClipboardAction action) {
    switch (action) {
        case ClipboardAction::Copy: edit()->userCopy(); break;
        case ClipboardAction::Cut: edit()->userCut(); break;
        case ClipboardAction::Paste: edit()->userPaste(); break;
    }
}

void EditPeer::userInput(const nlohmann::json& message) {
    const std::string type = message.value("t", "");
    const int at = message.value("pos", 0);
    if (type == "clickAt")
        edit()->userClickAt(at, message.value("shift", false));
    else if (type == "dblclickAt")
        edit()->userSelectWordAt(at);
    else if (type == "dragTo")
        edit()->userDragTo(at);
    else
        Peer::userInput(message);
}

}  // namespace webws
