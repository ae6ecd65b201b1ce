/*
 * Checks what controls take from their containers: usability, font, position and tab order. Being
 * enabled or visible depends on the whole chain of parents, while a control's own flags stay as
 * they were set. Layout follows on its own when a size, alignment or visibility changes. Setters
 * notify listeners when the value differs from the current one.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

namespace vcl {
namespace {

using test::make;

TEST(Control, ControlInsideDisabledOrHiddenContainerIsNotUsable) {
    Form form;
    auto* outer = make<Panel>(form, nullptr, "outer");
    auto* inner = make<Panel>(form, outer, "inner");
    auto* edit = make<Edit>(form, inner, "edt");
    form.show();
    EXPECT_TRUE(edit->effectivelyEnabled());
    EXPECT_TRUE(edit->canFocus());

    outer->setEnabled(false);
    EXPECT_TRUE(edit->enabled()) << "the own flag is untouched";
    EXPECT_FALSE(edit->effectivelyEnabled());
    EXPECT_FALSE(edit->canFocus());
    outer->setEnabled(true);

    // Only the middle container is hidden, yet the edit's visible flag stays true while showing()
    // turns false.
    inner->setVisible(false);
    EXPECT_TRUE(edit->visible());
    EXPECT_FALSE(edit->showing());
    EXPECT_FALSE(edit->canFocus());
}

TEST(Control, FontComesFromTheParentUntilSetOwn) {
    Form form;
    auto* panel = make<Panel>(form, nullptr, "pan");
    auto* label = make<Label>(form, panel, "lbl");
    Font bold;
    bold.bold = true;
    // Set on the form two levels up, so it has to pass through the panel to reach the label.
    form.setFont(bold);
    EXPECT_TRUE(label->font().bold);

    Font big;
    big.sizePx = 13;
    // Setting an own font cuts the link to the parent, so the form's later change no longer
    // reaches the label.
    label->setFont(big);
    EXPECT_FALSE(label->parentFont());
    form.setFont(Font{});
    EXPECT_EQ(label->font().sizePx, 13);
}

TEST(Control, SettingTheSameValueIsNoChange) {
    std::vector<Property> heard;
    Form form;
    auto* label = make<Label>(form, nullptr, "lbl");
    label->addListener([&](Property p) { heard.push_back(p); });
    label->setCaption("Filial");
    label->setCaption("Filial");
    // A new label is already enabled, so this is no change. Together with the three repeated
    // calls, seven setters give three notifications.
    label->setEnabled(true);
    label->setColor(clRed);
    label->setColor(clRed);
    label->setBounds({9, 16, 46, 13});
    label->setBounds({9, 16, 46, 13});
    EXPECT_EQ(heard, (std::vector<Property>{Property::Text, Property::Color, Property::Bounds}));
}

TEST(Control, AlignedChildrenShareTheClientAreaInsideBordersAndBevels) {
    Form form;
    form.setBounds({0, 0, 400, 300});
    auto* top = make<Panel>(form, nullptr, "panTop");
    top->setHeight(47);
    top->setAlign(Align::Top);
    auto* frame = make<Panel>(form, nullptr, "panFrame");
    frame->setAlign(Align::Client);
    frame->setBevelOuter(BevelCut::None);
    frame->setBevelInner(BevelCut::Lowered);
    // The inset on each side is 3: one pixel for the inner bevel and two for the border, with the
    // outer bevel off.
    frame->setBorderWidth(2);
    auto* content = make<Panel>(form, frame, "panContent");
    content->setAlign(Align::Client);

    // The top panel takes 47 of the 300 pixels and leaves 253 for the frame. Taking 3 off each
    // side gives the content 394 by 247, placed relative to the frame and not to the form.
    EXPECT_EQ(top->bounds(), (Bounds{0, 0, 400, 47}));
    EXPECT_EQ(frame->bounds(), (Bounds{0, 47, 400, 253}));
    EXPECT_EQ(content->bounds(), (Bounds{3, 3, 394, 247}));

    form.setBounds({0, 0, 500, 300});
    // Only the form was resized; the new width passes through the frame to the content, 500 less
    // 6.
    EXPECT_EQ(content->bounds(), (Bounds{3, 3, 494, 247})) << "resizing re-aligns nested containers";
    top->setVisible(false);
    EXPECT_EQ(frame->bounds(), (Bounds{0, 0, 500, 300})) << "a hidden child gives its place back";
}

TEST(Control, TabOrderMovesTheOthersAlong) {
    Form form;
    auto* a = make<Edit>(form, nullptr, "a");
    auto* b = make<Edit>(form, nullptr, "b");
    auto* c = make<Edit>(form, nullptr, "c");
    // Moving c to the front pushes a and b one place back, so the order has neither gaps nor
    // duplicates.
    c->setTabOrder(0);
    EXPECT_EQ(form.tabList(), (std::vector<WinControl*>{c, a, b}));
    EXPECT_EQ(a->tabOrder(), 1);
    // A number beyond the end puts the control last.
    a->setTabOrder(99);
    EXPECT_EQ(form.tabList(), (std::vector<WinControl*>{c, b, a}));
}

TEST(Control, ReparentingMovesTheControlBetweenContainers) {
    Form form;
    auto* left = make<Panel>(form, nullptr, "left");
    auto* right = make<Panel>(form, nullptr, "right");
    auto* edit = make<Edit>(form, left, "edt");
    // The control must leave the old container's lists as it joins the new one's, or both would
    // hold it.
    edit->setParent(right);
    EXPECT_TRUE(left->controls().empty());
    EXPECT_EQ(right->tabList(), std::vector<WinControl*>{edit});
    // The edit is freed while its parent still lives, so it must also drop out of the parent's
    // list.
    delete edit;
    EXPECT_TRUE(right->controls().empty());
}

}  // namespace
}  // namespace vcl
