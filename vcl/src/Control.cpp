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
    if (auto* self = dynamic_cast<WinControl*>(this)) {
        if (Form* f = form()) f->forgetControl(*self);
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

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notify(Property::Enabled);
}

bool Control::effectivelyEnabled() const { return enabled_ && (!parent_ || parent_->effectivelyEnabled()); }

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    notify(Property::Visible);
    if (parent_ && align_ != Align::None) parent_->realign();
}

bool Control::showing() const { return visibleInParent() && (!parent_ || parent_->showing()); }

void Control::setBounds(const Bounds& bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    notify(Property::Bounds);
    boundsChanged();
    if (parent_ && align_ != Align::None) parent_->realign();
}

void Control::setLeft(int left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
void Control::setTop(int top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
void Control::setWidth(int width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
void Control::setHeight(int height) { setBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

void Control::setText(std::string_view text) {
    std::string normalized = normalizedText(text);
    if (normalized == text_) return;
    text_ = std::move(normalized);
    notify(Property::Text);
    textChanged();
}

void Control::setHint(std::string hint) {
    if (hint == hint_) return;
    hint_ = std::move(hint);
    notify(Property::Hint);
}

void Control::setShowHint(bool show) {
    if (show == showHint_) return;
    showHint_ = show;
    notify(Property::Hint);
}

Font Control::font() const {
    if (parentFont_ && parent_) return parent_->font();
    return font_;
}

void Control::setFont(const Font& font) {
    if (!parentFont_ && font == font_) return;
    font_ = font;
    parentFont_ = false;
    notify(Property::Font);
}

void Control::setParentFont(bool parentFont) {
    if (parentFont == parentFont_) return;
    if (!parentFont) font_ = font();  // keep what is shown as the own font
    parentFont_ = parentFont;
    notify(Property::Font);
}

void Control::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    notify(Property::Color);
}

void Control::setAlign(Align align) {
    if (align == align_) return;
    align_ = align;
    notify(Property::Align);
    if (parent_) parent_->realign();
}

void Control::setAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    notify(Property::Alignment);
}

void Control::click() {
    if (onClick) onClick(this);
}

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
