#include "webws/WidgetSet.h"

#include <algorithm>

#include <vcl/Application.h>
#include <vcl/Form.h>

#include "webws/Peer.h"
#include "webws/StandardPeers.h"

namespace webws {

WidgetSet::WidgetSet() {
    addStandardPeers(*this);
    applicationListener_ = vcl::application().addListener([this](vcl::Property property) {
        if (property == vcl::Property::Items) mirrorNewForms();
    });
    screenListener_ = vcl::screen().addListener([this](vcl::Property property) {
        if (property == vcl::Property::Cursor)
            outbox_.command({{"op", "cursor"}, {"busy", vcl::screen().cursor() == vcl::Cursor::HourGlass}});
    });
}

WidgetSet::~WidgetSet() {
    vcl::application().removeListener(applicationListener_);
    vcl::screen().removeListener(screenListener_);
    peers_.clear();
}

void WidgetSet::addMaker(Maker maker) { makers_.push_back(std::move(maker)); }

Peer* WidgetSet::mirror(vcl::Control& control) {
    if (Peer* existing = peerOf(&control)) return existing;
    std::unique_ptr<Peer> made;
    for (auto maker = makers_.rbegin(); maker != makers_.rend() && !made; ++maker) made = (*maker)(*this, control);
    if (!made) return nullptr;
    Peer* peer = made.get();
    peers_.push_back(std::move(made));
    outbox_.created(peer->id(), peer->kind(), control.name(), idOf(control.parent()));
    if (auto* container = dynamic_cast<vcl::WinControl*>(&control))
        for (vcl::Control* child : container->controls()) mirror(*child);
    peer->applyAll();
    return peer;
}

void WidgetSet::snapshot() {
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
    if (std::find(pending_.begin(), pending_.end(), peer.id()) == pending_.end()) pending_.push_back(peer.id());
}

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
    return it == byId_.end() || !it->second->control() ? nullptr : it->second;
}

namespace {

vcl::ShiftState shiftOf(const nlohmann::json& message) {
    return {message.value("shift", false), message.value("ctrl", false), message.value("alt", false)};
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
    if (type == "key" || type == "text") {
        vcl::Form* form = control->form();
        if (!form) return;
        Peer* focused = peerOf(form->activeControl());
        if (type == "text") {
            if (!message.contains("text") || !message["text"].is_string()) throw InputError("text input without text");
            if (focused) focused->userText(message["text"].get<std::string>());
            return;
        }
        if (!message.contains("key") || !message["key"].is_string()) throw InputError("key input without a key");
        const KeyInput key{message["key"].get<std::string>(), shiftOf(message)};
        (focused ? focused : target)->userKey(key);
        return;
    }
    target->userInput(message);
}

}  // namespace webws
