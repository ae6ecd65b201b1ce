/*
 * Keeps the page's elements in step with the application's controls. A listener mirrors new forms:
 * mirror() has a maker build a peer, queues the new element, then its children, then its
 * properties. Later changes gather in the outbox, while input() passes the page's messages to the
 * element they name or to the focused one. The peer of a destroyed control is set aside by
 * forget() and freed by collect(); peers queued with later() do their work in settle().
 */
#include "webws/WidgetSet.h"

#include <algorithm>
#include <optional>

#include <vcl/Application.h>
#include <vcl/Form.h>

#include "webws/Peer.h"
#include "webws/StandardPeers.h"

namespace webws {

void PageClipboard::setText(std::string text) {
    // The op takes a copy of the text, because the next line moves it away.
    outbox_.command({{"op", "clipboard"}, {"text", text}});
    vcl::Clipboard::setText(std::move(text));
}

WidgetSet::WidgetSet() {
    addStandardPeers(*this);
    vcl::application().setClipboard(&clipboard_);
    applicationListener_ = vcl::application().addListener([this](vcl::Property property) {
        // The whole list is walked on each notice; forms mirrored before are returned by mirror()
        // unchanged.
        if (property == vcl::Property::Items) mirrorNewForms();
    });
    screenListener_ = vcl::screen().addListener([this](vcl::Property property) {
        if (property == vcl::Property::Cursor)
            outbox_.command({{"op", "cursor"}, {"busy", vcl::screen().cursor() == vcl::Cursor::HourGlass}});
    });
}

WidgetSet::~WidgetSet() {
    // The application points to a clipboard this object owns, so it has to let go of it first.
    vcl::application().setClipboard(nullptr);
    vcl::application().removeListener(applicationListener_);
    vcl::screen().removeListener(screenListener_);
    peers_.clear();
}

void WidgetSet::addMaker(Maker maker) { makers_.push_back(std::move(maker)); }

Peer* WidgetSet::mirror(vcl::Control& control) {
    if (Peer* existing = peerOf(&control)) return existing;
    std::unique_ptr<Peer> made;
    // Makers are tried from the newest back, so one added later for a derived class wins over the
    // maker of its base class.
    for (auto maker = makers_.rbegin(); maker != makers_.rend() && !made; ++maker) made = (*maker)(*this, control);
    if (!made) return nullptr;
    Peer* peer = made.get();
    peers_.push_back(std::move(made));
    // The peer's constructor has already registered its id, so the children mirrored next find
    // their parent through idOf().
    outbox_.created(peer->id(), peer->kind(), control.name(), idOf(control.parent()));
    if (auto* container = dynamic_cast<vcl::WinControl*>(&control))
        for (vcl::Control* child : container->controls()) mirror(*child);
    peer->applyAll();
    return peer;
}

void WidgetSet::snapshot() {
    // Changes still waiting are dropped, since the ops that follow state everything anew.
    outbox_.take();
    // All elements first, so that a form's focus names an element the page already has.
    for (const auto& peer : peers_)
        if (const vcl::Control* control = peer->control())
            outbox_.created(peer->id(), peer->kind(), control->name(), idOf(control->parent()));
    for (const auto& peer : peers_)
        if (peer->control()) peer->applyAll();
    outbox_.command({{"op", "cursor"}, {"busy", vcl::screen().cursor() == vcl::Cursor::HourGlass}});
}

void WidgetSet::mirrorNewForms() {
    for (vcl::Component* component : vcl::application().components())
        if (auto* form = dynamic_cast<vcl::Form*>(component)) mirror(*form);
}

int WidgetSet::remember(vcl::Control& control, Peer& peer) {
    const int id = nextId_++;
    byControl_[&control] = &peer;
    byId_[id] = &peer;
    return id;
}

void WidgetSet::forget(const vcl::Control& control, Peer& peer) {
    // The address may be reused by a new control, so it is forgotten at once. The peer itself is
    // only noted, because this call comes from inside one of its own methods.
    byControl_.erase(&control);
    outbox_.removed(peer.id());
    gone_.push_back(&peer);
}

void WidgetSet::collect() {
    for (Peer* peer : std::exchange(gone_, {})) {
        byId_.erase(peer->id());
        std::erase_if(peers_, [peer](const std::unique_ptr<Peer>& p) { return p.get() == peer; });
    }
}

void WidgetSet::later(Peer& peer) {
    // Ids are kept instead of pointers, so a peer collected before settle() is simply not found.
    if (std::find(pending_.begin(), pending_.end(), peer.id()) == pending_.end()) pending_.push_back(peer.id());
}

// Four rounds at most keep peers that ask for each other from looping endlessly; whatever is left
// waits in pending_ for the next call.
void WidgetSet::settle() {
    // Drawing may change the model again and ask for more; a peer gone meanwhile is skipped.
    for (int round = 0; round < 4 && !pending_.empty(); ++round)
        for (int id : std::exchange(pending_, {}))
            if (Peer* peer = peerById(id)) peer->settle();
}

Peer* WidgetSet::peerOf(const vcl::Control* control) const {
    auto it = byControl_.find(control);
    return it == byControl_.end() ? nullptr : it->second;
}

int WidgetSet::idOf(const vcl::Control* control) const {
    Peer* peer = peerOf(control);
    return peer ? peer->id() : 0;
}

Peer* WidgetSet::peerById(int id) const {
    auto it = byId_.find(id);
    // A peer whose control is gone counts as absent even before collect() removes it.
    return it == byId_.end() || !it->second->control() ? nullptr : it->second;
}

namespace {

vcl::ShiftState shiftOf(const nlohmann::json& message) {
    return {message.value("shift", false), message.value("ctrl", false), message.value("alt", false)};
}

std::optional<ClipboardAction> clipboardActionOf(const std::string& type) {
    if (type == "copy") return ClipboardAction::Copy;
    if (type == "cut") return ClipboardAction::Cut;
    if (type == "paste") return ClipboardAction::Paste;
    return std::nullopt;
}

// The answer refers into the message, so it is valid only as long as the message is.
const std::string& textOf(const nlohmann::json& message, const char* what) {
    if (!message.contains("text") || !message["text"].is_string())
        throw InputError(std::string(what) + " without text");
    return message["text"].get_ref<const std::string&>();
}

}  // namespace

void WidgetSet::input(const nlohmann::json& message) {
    if (!message.is_object()) throw InputError("an input message is not an object");
    const std::string type = message.value("t", "");
    Peer* target =
        message.contains("id") && message["id"].is_number_integer() ? peerById(message["id"].get<int>()) : nullptr;
    // An element the page still shows while its control is gone: the input is late, not wrong.
    if (!target) return;
    vcl::Control* control = target->control();
    if (type == "click") {
        target->userClick();
        return;
    }
    const auto clipboardAction = clipboardActionOf(type);
    if (type == "key" || type == "text" || clipboardAction) {
        vcl::Form* form = control->form();
        if (!form) return;
        Peer* focused = peerOf(form->activeControl());
        if (type == "text") {
            // The text is checked before the focus, so a malformed message is refused even when
            // nothing has the focus.
            const std::string& text = textOf(message, "text input");
            if (focused) focused->userText(text);
            return;
        }
        if (clipboardAction) {
            // The browser's clipboard is the system's: what it pastes becomes the model's clipboard text.
            if (*clipboardAction == ClipboardAction::Paste) clipboard_.takeFromPage(textOf(message, "a paste"));
            if (focused) focused->userClipboard(*clipboardAction);
            return;
        }
        if (!message.contains("key") || !message["key"].is_string()) throw InputError("key input without a key");
        // Unlike text, a key pressed while no mirrored control has the focus goes to the element
        // named in the message, so the form's own keys still work.
        const KeyInput key{message["key"].get<std::string>(), shiftOf(message)};
        (focused ? focused : target)->userKey(key);
        return;
    }
    // Types not handled above are left to the peer; the base class refuses them with an
    // InputError.
    target->userInput(message);
}

}  // namespace webws
