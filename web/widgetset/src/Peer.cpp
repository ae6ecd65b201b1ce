/*
 * Ties one control to one element of the page. The constructor takes an id from the widget set and
 * listens to the control; from then on apply() turns a changed property into a "set" for that
 * element, while the user methods carry the page's input to the control or its form. Once the
 * control is destroyed, the peer lives on with a null control until the widget set collects it.
 */
#include "webws/Peer.h"

#include <cstdio>
#include <optional>

#include <vcl/Form.h>

#include "webws/WidgetSet.h"

namespace webws {

Peer::Peer(WidgetSet& set, vcl::Control& control, std::string kind)
    : set_(set), control_(&control), kind_(std::move(kind)), id_(set.remember(control, *this)) {
    listener_ = control.addListener([this](vcl::Property property) { changed(property); });
}

Peer::~Peer() {
    if (control_) control_->removeListener(listener_);
}

void Peer::changed(vcl::Property property) {
    if (property != vcl::Property::Destroying) {
        apply(property);
        return;
    }
    // forget() still needs the control's address, so control_ is cleared last. From then on the
    // destructor leaves the freed control alone.
    control_->removeListener(listener_);
    set_.forget(*control_, *this);
    control_ = nullptr;
}

void Peer::applyAll() {
    using P = vcl::Property;
    pageForgotten();
    for (P property : {P::Bounds, P::Text, P::Enabled, P::Font, P::Color, P::Hint, P::Alignment, P::ReadOnly,
                       P::Selection, P::Checked, P::ActivePage, P::Items, P::Appearance, P::Visible})
        apply(property);
}

void Peer::send(const std::string& key, nlohmann::json value) { set_.outbox().set(id_, key, std::move(value)); }

void Peer::apply(vcl::Property property) {
    if (!control_) return;
    switch (property) {
        case vcl::Property::Bounds: {
            const vcl::Bounds& b = control_->bounds();
            send("bounds", {b.left, b.top, b.width, b.height});
            break;
        }
        case vcl::Property::Visible: send("visible", control_->visible()); break;
        case vcl::Property::Enabled: send("enabled", control_->enabled()); break;
        case vcl::Property::Text: send("text", control_->text()); break;
        case vcl::Property::Color: send("color", cssColor(control_->color())); break;
        case vcl::Property::Font: {
            const vcl::Font font = control_->font();
            send("font", {{"size", font.sizePx}, {"bold", font.bold}, {"color", cssColor(font.color)}});
            break;
        }
        case vcl::Property::Hint: send("hint", control_->showHint() ? control_->hint() : std::string()); break;
        // A parent that is not mirrored, or no parent, goes out as 0.
        case vcl::Property::Parent: send("parent", set_.idOf(control_->parent())); break;
        default: break;
    }
}

void Peer::userClick() { control_->userClick(); }

namespace {

std::optional<vcl::Key> formKeyOf(const std::string& key) {
    if (key == "Tab") return vcl::Key::Tab;
    if (key == "PageUp") return vcl::Key::PageUp;
    if (key == "PageDown") return vcl::Key::PageDown;
    // The checks make sure stoi() finds a digit. "F5" becomes F1 + 4, which needs F1 to F12 to be
    // consecutive in vcl::Key; "F13" gets this far but fails the range test.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        const int number = std::stoi(key.substr(1));
        if (number >= 1 && number <= 12) return static_cast<vcl::Key>(static_cast<int>(vcl::Key::F1) + number - 1);
    }
    return std::nullopt;
}

}  // namespace

void Peer::userKey(const KeyInput& key) {
    vcl::Form* form = control_->form();
    // The form sees its keys before the control does, and a key it handles goes no further.
    if (const auto formKey = formKeyOf(key.key); form && formKey && form->userKeyDown(*formKey, key.shift)) return;
    if (!control_) return;  // the key's action freed the control
    if (key.key == "Tab") {
        if (form) form->userTab(key.shift.shift);
        return;
    }
    controlKey(key);
}

void Peer::userText(std::string_view) {}

void Peer::userInput(const nlohmann::json& message) {
    throw InputError("the element " + control_->name() + " takes no input \"" + message.value("t", "") + "\"");
}

std::string cssColor(vcl::Color color) {
    if (vcl::isSystemColor(color)) return "sys-" + std::to_string(color & 0xFF);
    char text[8];
    // The lowest byte of a colour is its red part: 0xFF8000 becomes "#0080ff". The buffer holds
    // exactly the sign, six digits and the closing null.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

}  // namespace webws
