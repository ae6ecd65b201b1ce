#include "webws/EditPeer.h"

#include <algorithm>
#include <optional>

#include "webws/WidgetSet.h"

namespace webws {

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

int characters(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}

// The smallest replacement that turns `before` into `after`: the characters both begin with are
// kept, and of the rest those both end with. Cuts fall between whole characters (UTF-8).
// [from, removed, "inserted"], positions and the count in characters.
nlohmann::json replacement(std::string_view before, std::string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head =
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(shorter), after.begin()).first -
        before.begin();
    while (head > 0 && head < before.size() && continuesCharacter(before[head])) --head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    while (tail > 0 && continuesCharacter(before[before.size() - tail])) --tail;
    const std::string_view removed = before.substr(head, before.size() - head - tail);
    const std::string_view inserted = after.substr(head, after.size() - head - tail);
    return {characters(before.substr(0, head)), characters(removed), std::string(inserted)};
}

}  // namespace

EditPeer::EditPeer(WidgetSet& set, vcl::Edit& edit) : Peer(set, edit, "edit") {}

void EditPeer::apply(vcl::Property property) {
    vcl::Edit* e = edit();
    if (!e) return;
    switch (property) {
        case vcl::Property::Text:
            sendText();
            sendSelection();
            break;
        case vcl::Property::Selection:
        case vcl::Property::Focus: sendSelection(); break;
        case vcl::Property::ReadOnly: send("readOnly", e->readOnly()); break;
        default: Peer::apply(property);
    }
}

void EditPeer::sendText() {
    const std::string& text = edit()->text();
    // A replacement applies to the text before it, so it cannot merge into a change of the text
    // still in the outbox; the whole text can, and the page takes it over that change.
    const bool merges = widgetSet().outbox().pending(id(), "text") || widgetSet().outbox().pending(id(), "splice");
    nlohmann::json splice = replacement(pageText_, text);
    nlohmann::json whole = text;
    if (!merges && splice.dump().size() + 2 < whole.dump().size())
        send("splice", std::move(splice));
    else
        send("text", std::move(whole));
    pageText_ = text;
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
