// A form whose content exceeds its client area scrolls it; a scroll box scrolls its own.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Panel.h"
#include "vcl/ScrollBox.h"

namespace vcl {
namespace {

using test::make;

// A form of 400 by 300 with a top panel 40 high whose edit reaches 300 to the right, and a
// client-aligned panel whose edit reaches 200 down from its top; the panels have no bevels.
struct ScrollingForm : ::testing::Test {
    Form form;
    Panel* top = make<Panel>(form, nullptr, "panTop");
    Edit* far = make<Edit>(form, top, "edtFar");
    Panel* body = make<Panel>(form, nullptr, "panBody");
    Edit* low = make<Edit>(form, body, "edtLow");

    // The bounds are left, top, width and height. The content is therefore 200 + 100 = 300 wide,
    // from the upper edit, and 40 + 179 + 21 = 240 high, from the upper panel and the lower edit.
    // The tests' numbers rest on these two sizes.
    ScrollingForm() {
        top->setBevelOuter(BevelCut::None);
        body->setBevelOuter(BevelCut::None);
        top->setHeight(40);
        top->setAlign(Align::Top);
        far->setBounds({200, 10, 100, 21});
        body->setAlign(Align::Client);
        low->setBounds({10, 179, 100, 21});
        form.setBounds({0, 0, 400, 300});
    }
    static constexpr int bar = WinControl::scrollBarBreadth;
};

TEST_F(ScrollingForm, BarsShowOnlyWhileTheContentExceedsTheClientArea) {
    struct Case {
        const char* what;
        int width, height;
        bool horizontal, vertical;
    };
    // A client area of exactly 300 by 240 needs no bar, and one pixel less brings it. At 310 by
    // 239 the width alone would do, but the vertical bar takes its breadth from it and leaves less
    // than 300, so the horizontal bar follows.
    for (const Case& c : {
             Case{"all fits", 400, 300, false, false},
             Case{"exactly fits", 300, 240, false, false},
             Case{"too narrow", 299, 300, true, false},
             Case{"too low", 400, 239, false, true},
             Case{"the vertical bar makes it too narrow", 310, 239, true, true},
             Case{"both", 200, 100, true, true},
         }) {
        form.setBounds({0, 0, c.width, c.height});
        EXPECT_EQ(form.horzScrollBar().shown(), c.horizontal) << c.what;
        EXPECT_EQ(form.vertScrollBar().shown(), c.vertical) << c.what;
        if (c.horizontal) {
            EXPECT_EQ(form.horzScrollBar().range, 300) << c.what;
            // The page is the visible extent, so each bar shortens the other's.
            EXPECT_EQ(form.horzScrollBar().page, c.width - (c.vertical ? bar : 0)) << c.what;
            EXPECT_EQ(form.horzScrollBarBounds(), (Bounds{0, c.height - bar, c.width - (c.vertical ? bar : 0), bar}));
        }
        if (c.vertical) {
            EXPECT_EQ(form.vertScrollBar().range, 240) << c.what;
        }
    }
}

// The aligned panels are laid out over the 300 by 240 content instead of the smaller view, which
// gives the body 240 - 40 = 200 in height. Scrolling then shifts the form's direct children: the
// body's top goes from 40 to 40 - 50 = -10.
TEST_F(ScrollingForm, ScrollingMovesEveryChildAndTheContentKeepsItsSize) {
    form.setBounds({0, 0, 250, 150});
    EXPECT_EQ(body->bounds(), (Bounds{0, 40, 300, 200})) << "laid out over the whole content";
    form.userScrollTo(30, 50);
    EXPECT_EQ(top->bounds(), (Bounds{-30, -50, 300, 40}));
    EXPECT_EQ(body->bounds(), (Bounds{-30, -10, 300, 200}));
    EXPECT_EQ(low->bounds(), (Bounds{10, 179, 100, 21})) << "inside its panel nothing moves";

    // A position past the end is held to the range less the page.
    form.userScrollTo(1000, 1000);
    EXPECT_EQ(form.horzScrollBar().position, 300 - (250 - bar));
    EXPECT_EQ(form.vertScrollBar().position, 240 - (150 - bar));
    EXPECT_EQ(body->top() + body->height(), 150 - bar) << "the bottom of the content at the bottom of the view";

    // Once everything fits, the offset must return to 0, or the children would stay shifted with
    // no bar to bring them back.
    form.setBounds({0, 0, 400, 300});
    EXPECT_FALSE(form.vertScrollBar().shown());
    EXPECT_EQ(form.vertScrollBar().position, 0);
    EXPECT_EQ(top->bounds(), (Bounds{0, 0, 400, 40})) << "back where it was designed";
}

// The edit's lower edge is at 260 + 21 = 281. A top set while scrolled by 10 is relative to the
// view, so 400 means 410 in the content, and the range becomes 410 + 21 = 431.
TEST_F(ScrollingForm, ChildrenNotAlignedScrollAndTheirMovesChangeTheContent) {
    Edit* loose = make<Edit>(form, nullptr, "edtLoose");
    loose->setBounds({20, 260, 80, 21});
    form.setHeight(200);
    EXPECT_EQ(form.vertScrollBar().range, 281) << "the loose edit reaches further than the panels";
    form.userScrollTo(0, 10);
    EXPECT_EQ(loose->top(), 250);
    loose->setTop(400);  // placed by code while scrolled: 410 from the content's top
    EXPECT_EQ(form.vertScrollBar().range, 431);
    form.userScrollTo(0, 0);
    EXPECT_EQ(loose->top(), 410);
}

// A negative count scrolls down, 24 pixels for one step. Ten more steps would pass the end and a
// hundred back would pass the start, so both stop at the limits.
TEST_F(ScrollingForm, TheWheelScrollsWhileTheVerticalBarShows) {
    form.userWheelScroll(-1);
    EXPECT_EQ(form.vertScrollBar().position, 0) << "nothing to scroll";
    form.setBounds({0, 0, 400, 150});
    form.userWheelScroll(-1);
    EXPECT_EQ(form.vertScrollBar().position, 24);
    form.userWheelScroll(-10);
    EXPECT_EQ(form.vertScrollBar().position, form.vertScrollBar().maxPosition());
    form.userWheelScroll(100);
    EXPECT_EQ(form.vertScrollBar().position, 0);
}

// While aligned, the box counts with the 200 its edit needs, so the form scrolls. At a fixed
// height of 100 it ends at 40 + 100 = 140, within the form's 150, and the box itself has to scroll
// its 200.
TEST_F(ScrollingForm, AScrollBoxScrollsWhatItsSizeCannotShowAndLetsTheFormScrollTheRest) {
    auto* box = make<ScrollBox>(form, body, "ScrollBox1");
    box->setBorderStyle(BorderStyle::None);
    box->setAlign(Align::Client);
    low->setParent(box);
    form.setBounds({0, 0, 400, 150});
    EXPECT_FALSE(box->vertScrollBar().shown()) << "aligned, it gets the room its content needs";
    EXPECT_EQ(form.vertScrollBar().range, 240);

    box->setAlign(Align::None);
    box->setBounds({0, 0, 200, 100});
    EXPECT_FALSE(form.vertScrollBar().shown()) << "the box reaches no further than its size";
    ASSERT_TRUE(box->vertScrollBar().shown());
    EXPECT_EQ(box->vertScrollBar().range, 200);
    box->userWheelScroll(-10);
    EXPECT_EQ(low->top() + low->height(), box->vertScrollBar().page) << "its last edit at the bottom of the view";
    EXPECT_EQ(box->vertScrollBarBounds(), (Bounds{200 - bar, 0, bar, 100}));
}

}  // namespace
}  // namespace vcl
