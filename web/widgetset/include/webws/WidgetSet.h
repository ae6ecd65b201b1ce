#pragma once
// WidgetSet: builds the browser peers of the application's forms and their controls, routes the
// page's input to them and gathers their changes in one outbox. Which peer mirrors which kind of
// control is a list of makers, tried newest first, as in the desktop widget set.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include <vcl/Clipboard.h>
#include <vcl/Control.h>

#include "webws/Outbox.h"

namespace webws {

class Peer;

// The application's clipboard while the page shows it: what the model cuts or copies goes to
// the browser's clipboard too (the page writes it there), and a paste brings the browser's text.
class PageClipboard : public vcl::Clipboard {
public:
    explicit PageClipboard(Outbox& outbox) : outbox_(outbox) {}
    void setText(std::string text) override;
    // The browser's clipboard text, which the page need not be told of.
    void takeFromPage(std::string text) { vcl::Clipboard::setText(std::move(text)); }

private:
    Outbox& outbox_;
};

// Input the page sent that no element can take (an unknown element or kind of input).
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class WidgetSet {
public:
    using Maker = std::function<std::unique_ptr<Peer>(WidgetSet&, vcl::Control&)>;

    // With the standard peers; mirrors every form the application creates from now on.
    WidgetSet();
    ~WidgetSet();
    WidgetSet(const WidgetSet&) = delete;
    WidgetSet& operator=(const WidgetSet&) = delete;

    void addMaker(Maker maker);
    template <class Control, class ThePeer>
    void addPeer() {
        addMaker([](WidgetSet& set, vcl::Control& control) -> std::unique_ptr<Peer> {
            auto* typed = dynamic_cast<Control*>(&control);
            return typed ? std::make_unique<ThePeer>(set, *typed) : nullptr;
        });
    }

    // Builds the peers of a control and of everything inside it; returns the control's peer, or
    // null when no maker takes it.
    Peer* mirror(vcl::Control& control);
    void mirrorNewForms();

    // Runs one input message of the page: {"t": "click" | "key" | "text" | ..., "id": element, ...}.
    // Keys and text go where the model's focus is on the element's form. Throws InputError.
    void input(const nlohmann::json& message);

    Peer* peerOf(const vcl::Control* control) const;
    int idOf(const vcl::Control* control) const;
    Outbox& outbox() { return outbox_; }
    // Puts the whole current state into the outbox, in place of what it held: every element,
    // parents first, with all its properties, and the busy cursor. A page that lost its elements
    // (a reload, a dropped socket) rebuilds itself from it.
    void snapshot();
    // Frees the peers of destroyed controls; call between inputs, never inside a notification.
    void collect();
    // Peers that draw once the model has settled (the grid) ask for it here; settle() runs their
    // drawing, before the changes are sent, as a posted paint message would.
    void later(Peer& peer);
    void settle();

    // The icon-theme name of the picture on a button without a caption (a toolbar button); none
    // by default. The page shows it from the server's icons.
    using GlyphProvider = std::function<std::string(const vcl::Control&)>;
    void setGlyphProvider(GlyphProvider provider) { glyphs_ = std::move(provider); }
    std::string glyphFor(const vcl::Control& control) const { return glyphs_ ? glyphs_(control) : std::string(); }

private:
    friend class Peer;
    int remember(vcl::Control& control, Peer& peer);
    void forget(const vcl::Control& control, Peer& peer);
    Peer* peerById(int id) const;

    std::vector<Maker> makers_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::unordered_map<const vcl::Control*, Peer*> byControl_;
    std::unordered_map<int, Peer*> byId_;
    std::vector<Peer*> gone_;
    std::vector<int> pending_;  // ids of peers to settle
    Outbox outbox_;
    PageClipboard clipboard_{outbox_};
    GlyphProvider glyphs_;
    int nextId_ = 1;
    int applicationListener_ = 0;
    int screenListener_ = 0;
};

}  // namespace webws
