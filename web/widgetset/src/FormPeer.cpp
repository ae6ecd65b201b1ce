/*
 * Passes a form's properties on to its page element and turns the page's close and activate
 * messages into calls on the form; whatever it does not handle goes to Peer.
 */
#include "webws/FormPeer.h"

#include "webws/WidgetSet.h"

namespace webws {

FormPeer::FormPeer(WidgetSet& set, vcl::Form& form) : Peer(set, form, "form") {}

void FormPeer::apply(vcl::Property property) {
    vcl::Form* f = form();
    if (!f) return;
    switch (property) {
        case vcl::Property::Focus: send("focus", widgetSet().idOf(f->activeControl())); break;
        case vcl::Property::Visible:
            Peer::apply(property);
            // A change of visibility also sends the focused element again, after the visibility
            // itself.
            apply(vcl::Property::Focus);
            break;
        default: Peer::apply(property);
    }
}

void FormPeer::userInput(const nlohmann::json& message) {
    const std::string type = message.value("t", "");
    if (type == "close")
        form()->userClose();
    else if (type == "activate")
        form()->userActivate();
    else
        Peer::userInput(message);
}

}  // namespace webws
