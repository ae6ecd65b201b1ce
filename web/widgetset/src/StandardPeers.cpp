#include "webws/StandardPeers.h"

#include <vcl/Bevel.h>
#include <vcl/Button.h>
#include <vcl/CheckBox.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/GroupBox.h>
#include <vcl/Label.h>
#include <vcl/PageControl.h>
#include <vcl/Panel.h>
#include <vcl/SpeedButton.h>
#include <vcl/data/DBGrid.h>

#include "webws/EditPeer.h"
#include "webws/FormPeer.h"
#include "webws/GridPeer.h"
#include "webws/PageControlPeer.h"
#include "webws/WidgetSet.h"

namespace webws {

namespace {

// A peer that only shows its control: the kind tells the page how to draw it.
template <class Control, const char* kindName>
class PlainPeer : public Peer {
public:
    PlainPeer(WidgetSet& set, Control& control) : Peer(set, control, kindName) {}
};

const char container[] = "box";  // any other container: a plain box its children stand in
const char bevel[] = "bevel";
const char panel[] = "panel";
const char button[] = "button";

// A group box: children aligned in it stay inside its frame and below the caption the page draws
// on the frame's top line.
class GroupBoxPeer : public Peer {
public:
    GroupBoxPeer(WidgetSet& set, vcl::GroupBox& group) : Peer(set, group, "group") {
        group.setPlatformInsets({groupFrame, groupCaptionHeight + groupFrame, groupFrame, groupFrame});
    }
};

class LabelPeer : public Peer {
public:
    LabelPeer(WidgetSet& set, vcl::Label& label) : Peer(set, label, "label") {}

protected:
    void apply(vcl::Property property) override {
        if (property != vcl::Property::Alignment || !control()) return Peer::apply(property);
        const vcl::Alignment a = control()->alignment();
        send("align", a == vcl::Alignment::Center ? "center" : a == vcl::Alignment::RightJustify ? "right" : "left");
    }
};

class CheckBoxPeer : public Peer {
public:
    CheckBoxPeer(WidgetSet& set, vcl::CheckBox& box) : Peer(set, box, "check") {}

protected:
    void apply(vcl::Property property) override {
        auto* box = static_cast<vcl::CheckBox*>(control());
        if (property != vcl::Property::Checked || !box) return Peer::apply(property);
        const vcl::CheckBoxState state = box->state();
        send("checked", state == vcl::CheckBoxState::Checked  ? "on"
                        : state == vcl::CheckBoxState::Grayed ? "grayed"
                                                              : "off");
    }
    // The space bar ticks the box; the page sends it as typed text.
    void userText(std::string_view text) override {
        if (text == " ") userClick();
    }
};

// A button; one without a caption shows the picture the widget set's glyph provider names.
template <class Control>
class ButtonPeer : public Peer {
public:
    ButtonPeer(WidgetSet& set, Control& control) : Peer(set, control, button) {}

protected:
    void apply(vcl::Property property) override {
        Peer::apply(property);
        if (property == vcl::Property::Text && control())
            send("glyph", control()->text().empty() ? widgetSet().glyphFor(*control()) : std::string());
    }
};

}  // namespace

void addStandardPeers(WidgetSet& set) {
    // Most general first: the newest maker is tried first.
    set.addPeer<vcl::WinControl, PlainPeer<vcl::WinControl, container>>();
    set.addPeer<vcl::Label, LabelPeer>();
    set.addPeer<vcl::Bevel, PlainPeer<vcl::Bevel, bevel>>();
    set.addPeer<vcl::Panel, PlainPeer<vcl::Panel, panel>>();
    set.addPeer<vcl::GroupBox, GroupBoxPeer>();
    set.addPeer<vcl::Edit, EditPeer>();
    set.addPeer<vcl::CheckBox, CheckBoxPeer>();
    set.addPeer<vcl::Button, ButtonPeer<vcl::Button>>();
    set.addPeer<vcl::SpeedButton, ButtonPeer<vcl::SpeedButton>>();
    set.addPeer<vcl::PageControl, PageControlPeer>();
    set.addPeer<vcl::TabSheet, TabSheetPeer>();
    set.addPeer<vcl::DBGrid, GridPeer>();
    set.addPeer<vcl::Form, FormPeer>();
}

}  // namespace webws
