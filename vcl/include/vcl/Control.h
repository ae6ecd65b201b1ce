#pragma once
// Control: anything placed on a form. Holds the visual state (enabled, visible, bounds, text or
// caption, hint, font, colour, alignments) and the click event. The parent (a container) is
// separate from the owner (who frees it), as on the original platform.
#include <string>
#include <string_view>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/Graphics.h"

namespace vcl {

class WinControl;
class Form;

class Control : public Component {
public:
    explicit Control(Component* owner);
    ~Control() override;

    WinControl* parent() const { return parent_; }
    void setParent(WinControl* parent);
    // The form the control sits on through its parents (itself for a form), or null.
    Form* form() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Own flag and that of every container up to the form: what the user can use.
    bool effectivelyEnabled() const;
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Visible itself and every container shown (a tab sheet only while it is the active page).
    bool showing() const;

    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& bounds);
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    // Text and caption are one property, as on the original platform. Setting what the
    // control already holds is no change (no notification, no OnChange).
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const std::string& caption() const { return text_; }
    void setCaption(std::string_view caption) { setText(caption); }

    const std::string& hint() const { return hint_; }
    void setHint(std::string hint);
    bool showHint() const { return showHint_; }
    void setShowHint(bool show);

    // The own font, or the parent's while parentFont() is on (the default).
    Font font() const;
    void setFont(const Font& font);  // turns parentFont off
    bool parentFont() const { return parentFont_; }
    void setParentFont(bool parentFont);
    Color color() const { return color_; }
    void setColor(Color color);

    Align align() const { return align_; }
    void setAlign(Align align);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    NotifyEvent onClick;
    // Runs OnClick (code level: exceptions pass to the caller).
    virtual void click();
    // The user's click: ignored when the control is not showing or not enabled; controls that
    // take the focus on a click get it first (and nothing more happens if it stays elsewhere).
    void userClick();

protected:
    // Called after the text changed; edits run OnChange here.
    virtual void textChanged() {}
    // What setText stores for the given text; masked edits apply their mask here.
    virtual std::string normalizedText(std::string_view text) const { return std::string(text); }
    // Whether a click moves the focus to this control first.
    virtual bool takesFocusOnClick() const { return false; }
    // What a user's click does once the focus is settled: click() by default.
    virtual void userClickAction() { click(); }

    // Whether the parent shows this control: the own visible flag (tab sheets add the active page).
    virtual bool visibleInParent() const { return visible_; }
    // Called after the bounds changed; containers re-align their children here.
    virtual void boundsChanged() {}
    void setDefaultColor(Color color) { color_ = color; }

private:
    friend class WinControl;
    WinControl* parent_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    Bounds bounds_;
    std::string text_;
    std::string hint_;
    bool showHint_ = false;
    Font font_;
    bool parentFont_ = true;
    Color color_ = clBtnFace;
    Align align_ = Align::None;
    Alignment alignment_ = Alignment::LeftJustify;
};

}  // namespace vcl
