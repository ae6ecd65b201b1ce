/*
 * Connects the control library to Qt: it supplies the clipboard, follows the screen's busy cursor
 * and gives each new form a tree of peers. The application's listener leads to mirrorNewForms(),
 * and mirror() then builds peers from the form down through its children. The table peers_ ties
 * controls to peers and answers the lookups; peers enter and leave it themselves as they are
 * created and destroyed.
 */
#include "qtws/WidgetSet.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <vcl/Application.h>
#include <vcl/Form.h>

#include "qtws/Conversions.h"
#include "qtws/FormPeer.h"
#include "qtws/StandardPeers.h"

namespace qtws {

namespace {

class SystemClipboard : public vcl::Clipboard {
public:
    std::string text() const override { return toStdString(QGuiApplication::clipboard()->text()); }
    void setText(std::string text) override { QGuiApplication::clipboard()->setText(toQString(text)); }
};

}  // namespace

WidgetSet::WidgetSet() : clipboard_(std::make_unique<SystemClipboard>()) {
    addStandardPeers(*this);
    vcl::application().setClipboard(clipboard_.get());
    screenListener_ = vcl::screen().addListener([this](vcl::Property property) {
        if (property != vcl::Property::Cursor) return;
        const bool busy = vcl::screen().cursor() == vcl::Cursor::HourGlass;
        // Qt keeps override cursors on a stack, so each set needs exactly one restore. Acting only
        // on a change keeps at most one of ours there.
        if (busy == overrideCursor_) return;
        overrideCursor_ = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    applicationListener_ = vcl::application().addListener([this](vcl::Property property) {
        if (property == vcl::Property::Items) mirrorNewForms();
    });
}

WidgetSet::~WidgetSet() {
    // The application must let go of the clipboard before clipboard_ is destroyed with this
    // object.
    vcl::application().setClipboard(nullptr);
    vcl::screen().removeListener(screenListener_);
    vcl::application().removeListener(applicationListener_);
    if (overrideCursor_) QApplication::restoreOverrideCursor();
    // Windows of forms still mirrored go with the widget set; their peers let go of the controls.
    std::vector<QWidget*> windows;
    // Deleting a window destroys peers, and their destructors call forget(), so the windows are
    // collected before the first one is deleted.
    for (const auto& [control, peer] : peers_)
        if (auto* form = dynamic_cast<FormPeer*>(peer)) windows.push_back(form->window());
    for (QWidget* window : windows) delete window;
}

void WidgetSet::addMaker(Maker maker) { makers_.push_back(std::move(maker)); }

Peer* WidgetSet::mirror(vcl::Control& control, QWidget* parent) {
    // A control that already has a peer keeps it, which lets mirrorNewForms() go over all forms
    // each time.
    if (Peer* existing = peerOf(&control)) return existing;
    Peer* peer = nullptr;
    // From the newest maker back, so later registrations win over earlier ones.
    for (auto maker = makers_.rbegin(); maker != makers_.rend() && !peer; ++maker)
        peer = (*maker)(*this, control, parent);
    if (!peer) return nullptr;
    // Children come before applyAll(), because a parent's properties may need their widgets: a
    // page control shows and hides its sheets there. It also means the parent is shown with its
    // children in place.
    if (auto* container = dynamic_cast<vcl::WinControl*>(&control))
        for (vcl::Control* child : container->controls()) mirror(*child, peer->childArea());
    peer->applyAll();
    return peer;
}

void WidgetSet::mirrorNewForms() {
    for (vcl::Component* component : vcl::application().components())
        if (auto* form = dynamic_cast<vcl::Form*>(component)) mirror(*form, nullptr);
}

// A null control finds nothing, as peers register with a reference to their control.
Peer* WidgetSet::peerOf(const vcl::Control* control) const {
    auto it = peers_.find(control);
    return it == peers_.end() ? nullptr : it->second;
}

QWidget* WidgetSet::widgetOf(const vcl::Control* control) const {
    Peer* peer = peerOf(control);
    return peer ? peer->widget() : nullptr;
}

// Null for a form without a peer, since the cast passes null through.
QWidget* WidgetSet::windowOf(const vcl::Form* form) const {
    auto* peer = dynamic_cast<FormPeer*>(peerOf(form));
    return peer ? peer->window() : nullptr;
}

// The table is keyed by control, so finding a form by its window means going through all peers.
vcl::Form* WidgetSet::formOfWindow(const QWidget* window) const {
    for (const auto& [control, peer] : peers_)
        if (auto* form = dynamic_cast<FormPeer*>(peer); form && form->window() == window) return form->form();
    return nullptr;
}

}  // namespace qtws
