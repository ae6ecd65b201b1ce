#pragma once
// Peer: the browser element that mirrors one control of the component library. It re-reads the
// property each change notification names and sends it to the page as a change of its element;
// the page's input for the element comes back to the control's user entry points. It decides
// nothing itself.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <vcl/Control.h>
#include <vcl/Keys.h>
#include <vcl/Property.h>

namespace webws {

class WidgetSet;

// A key the page sends by its name in the browser's KeyboardEvent.key ("ArrowLeft", "Tab", "F5").
struct KeyInput {
    std::string key;
    vcl::ShiftState shift;
};

// The browser's copy, cut and paste events; a paste has put the browser's text on the
// application's clipboard first.
enum class ClipboardAction { Copy, Cut, Paste };

class Peer {
public:
    Peer(WidgetSet& set, vcl::Control& control, std::string kind);
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int id() const { return id_; }
    const std::string& kind() const { return kind_; }
    // Null once the control is destroyed.
    vcl::Control* control() const { return control_; }

    // Sends every property; the widget set calls it once the peer is built.
    void applyAll();
    // The page's click on the element.
    virtual void userClick();
    // A key while the control has the focus: the form's keys (Tab, the page keys, the function
    // keys) first, then the control's own.
    void userKey(const KeyInput& key);
    // Text an input method or the keyboard committed while the control has the focus.
    virtual void userText(std::string_view text);
    // Copy, cut or paste while the control has the focus; none by default.
    virtual void userClipboard(ClipboardAction) {}
    // Draws what the peer asked the widget set to draw later (WidgetSet::later).
    virtual void settle() {}
    // Input only this kind of element sends ("clickAt" in a box, "page" on the tabs).
    virtual void userInput(const nlohmann::json& message);

protected:
    // Re-reads one property. Overrides handle their own and pass the rest on.
    virtual void apply(vcl::Property property);
    // The page is to start from the whole state: a peer that sends changes against what the page
    // has (a box's text) forgets what that was. applyAll calls it first.
    virtual void pageForgotten() {}
    // A key the form did not take.
    virtual void controlKey(const KeyInput&) {}
    // Sends one property of the element.
    void send(const std::string& key, nlohmann::json value);
    WidgetSet& widgetSet() const { return set_; }

private:
    void changed(vcl::Property property);

    WidgetSet& set_;
    vcl::Control* control_;
    std::string kind_;
    int id_;
    int listener_ = 0;
};

// A colour of the model as CSS text; system colours by the names the page's style sheet gives them.
std::string cssColor(vcl::Color color);

}  // namespace webws
