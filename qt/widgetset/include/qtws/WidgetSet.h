#pragma once
// WidgetSet: builds the Qt peers of a form's controls and finds the peer of a control. Which
// peer mirrors which kind of control is a list of makers, tried newest first, so a host can add
// peers for its own controls in front of the standard ones.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QIcon>

#include <vcl/Control.h>

class QMdiArea;
class QWidget;

namespace vcl {
class Clipboard;
class Form;
}  // namespace vcl

namespace qtws {

class Peer;

class WidgetSet {
public:
    // A maker returns the new peer when it mirrors this kind of control, otherwise null.
    using Maker = std::function<Peer*(WidgetSet&, vcl::Control&, QWidget* parent)>;

    // With the standard peers; the mouse cursor follows the screen's (the hourglass while busy),
    // and the edits cut, copy and paste with the system clipboard.
    WidgetSet();
    ~WidgetSet();
    WidgetSet(const WidgetSet&) = delete;
    WidgetSet& operator=(const WidgetSet&) = delete;

    void addMaker(Maker maker);
    template <class Control, class ThePeer>
    void addPeer() {
        addMaker([](WidgetSet& set, vcl::Control& control, QWidget* parent) -> Peer* {
            auto* typed = dynamic_cast<Control*>(&control);
            return typed ? new ThePeer(set, *typed, parent) : nullptr;
        });
    }

    // The glyph of a button without a caption (e.g. a toolbar button); none by default.
    using GlyphProvider = std::function<QIcon(const vcl::Control&)>;
    void setGlyphProvider(GlyphProvider provider) { glyphs_ = std::move(provider); }
    QIcon glyphFor(const vcl::Control& control) const { return glyphs_ ? glyphs_(control) : QIcon(); }

    // MDI child forms become sub-windows of this area; without one every form is a window.
    void setMdiArea(QMdiArea* area) { mdiArea_ = area; }
    QMdiArea* mdiArea() const { return mdiArea_; }

    // Builds the peers of a control and of everything inside it (nothing for a control that has
    // one already); returns the control's peer, or null when no maker takes it.
    Peer* mirror(vcl::Control& control, QWidget* parent);
    // Mirrors every form of the application that has no peer yet. Runs by itself whenever the
    // application creates a form.
    void mirrorNewForms();

    Peer* peerOf(const vcl::Control* control) const;
    QWidget* widgetOf(const vcl::Control* control) const;
    // The Qt top-level (or sub-) window of a form, or null.
    QWidget* windowOf(const vcl::Form* form) const;
    // The form shown in a Qt window, or null.
    vcl::Form* formOfWindow(const QWidget* window) const;

private:
    friend class Peer;
    void remember(vcl::Control& control, Peer& peer) { peers_[&control] = &peer; }
    void forget(vcl::Control& control) { peers_.erase(&control); }

    std::vector<Maker> makers_;
    std::unordered_map<const vcl::Control*, Peer*> peers_;
    QMdiArea* mdiArea_ = nullptr;
    GlyphProvider glyphs_;
    int screenListener_ = 0;
    int applicationListener_ = 0;
    bool overrideCursor_ = false;
    std::unique_ptr<vcl::Clipboard> clipboard_;
};

}  // namespace qtws
