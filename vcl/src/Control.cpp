#include "vcl/Control.h"

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/WinControl.h"

namespace vcl {

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
    if (parent_) parent_->removeControl(this);
}

void Control::setParent(WinControl* parent) {
    if (parent == parent_) return;
    // form() follows parent_, so the old form must drop its references to this control, or to one
    // inside it, before the parent changes.
    if (auto* self = dynamic_cast<WinControl*>(this)) {
        if (Form* f = form()) f->forgetControl(*self, false);
    }
    if (parent_) parent_->removeControl(this);
    parent_ = parent;
    if (parent_) parent_->insertControl(this);
    notify(Property::Parent);
    if (parent_) parent_->realign();
}

Form* Control::form() const {
    const Control* top = this;
    while (top->parent_) top = top->parent_;
    return dynamic_cast<Form*>(const_cast<Control*>(top));
}

void Control::setEnabled(bool enabled) { setProperty(enabled_, enabled, Property::Enabled); }

bool Control::effectivelyEnabled() const { return enabled_ && (!parent_ || parent_->effectivelyEnabled()); }

void Control::setVisible(bool visible) {
    if (!setProperty(visible_, visible, Property::Visible) || !parent_) return;
    if (align_ != Align::None)
        parent_->realign();
    else
        parent_->contentChanged();
}

bool Control::showing() const { return visibleInParent() && (!parent_ || parent_->showing()); }

void Control::setBounds(const Bounds& bounds) {
    if (!setProperty(bounds_, bounds, Property::Bounds)) return;
    boundsChanged();
    if (parent_ && align_ != Align::None) parent_->realign();
    if (parent_ && align_ == Align::None) parent_->contentChanged();
}

void Control::setLeft(int left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
void Control::setTop(int top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
void Control::setWidth(int width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
void Control::setHeight(int height) { setBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

void Control::setText(std::string_view text) {
    // The comparison uses the normalized text: where a mask turns "ab" into the "AB" already held,
    // nothing changes and nobody is notified.
    std::string normalized = normalizedText(text);
    if (normalized == text_) return;
    text_ = std::move(normalized);
    notify(Property::Text);
    textChanged();
}

void Control::setHint(std::string hint) { setProperty(hint_, std::move(hint), Property::Hint); }

void Control::setShowHint(bool show) { setProperty(showHint_, show, Property::Hint); }

Font Control::font() const {
    if (parentFont_ && parent_) return parent_->font();
    return font_;
}

void Control::setFont(const Font& font) {
    // While the parent's font is in use even an equal font goes on, because setting it makes the
    // font the control's own.
    if (!parentFont_ && font == font_) return;
    font_ = font;
    parentFont_ = false;
    notify(Property::Font);
}

void Control::setParentFont(bool parentFont) {
    if (parentFont == parentFont_) return;
    // Read before parentFont_ changes, since font() looks at that flag.
    if (!parentFont) font_ = font();  // keep what is shown as the own font
    parentFont_ = parentFont;
    notify(Property::Font);
}

void Control::setColor(Color color) { setProperty(color_, color, Property::Color); }

void Control::setAlign(Align align) {
    if (setProperty(align_, align, Property::Align) && parent_) parent_->realign();
}

void Control::setAlignment(Alignment alignment) { setProperty(alignment_, alignment, Property::Alignment); }

void Control::click() {
    if (onClick) onClick(this);
}

// A hidden or disabled control ignores the click silently. The focus moves first, and if it is
// refused, or a handler throws during the move, userClickAction does not run.
void Control::userClick() {
    runUserAction(this, [this] {
        if (!showing() || !effectivelyEnabled()) return;
        if (takesFocusOnClick()) {
            auto* self = dynamic_cast<WinControl*>(this);
            if (self && !self->takeFocusForUser()) return;
        }
        userClickAction();
    });
}

}  // namespace vcl
