// The screen's form in a window smaller than its pages scrolls them: what lies below or right of
// the window comes into it, and a page whose content fits shows no bar.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"

using namespace zta07300::testing;

namespace {

class FormScrolling : public ScreenTest {};

// Where a control stands in the form's client area.
vcl::Bounds onForm(vcl::Control& control) {
    vcl::Bounds at = control.bounds();
    for (vcl::WinControl* p = control.parent(); p && p->parent(); p = p->parent()) {
        at.left += p->left();
        at.top += p->top();
    }
    return at;
}

TEST_F(FormScrolling, ASmallWindowScrollsToTheLowestAndTheRightmostControls) {
    TfrmParamZTA& f = openScreen();
    f.setBounds({0, 0, 620, 330});
    ASSERT_TRUE(f.vertScrollBar().shown());
    ASSERT_TRUE(f.horzScrollBar().shown());
    auto& lowest = *f.find<vcl::Control>("dbcFichEmer");
    auto& rightmost = *f.find<vcl::Control>("edtFilial");
    const vcl::Bounds lowAt = onForm(lowest);
    EXPECT_GT(lowAt.top + lowAt.height, f.vertScrollBar().page) << "cut off below the window";

    f.userWheelScroll(-100);
    EXPECT_EQ(f.vertScrollBar().position, f.vertScrollBar().maxPosition());
    EXPECT_LE(onForm(lowest).top + lowest.height(), f.vertScrollBar().page);
    EXPECT_EQ(onForm(lowest).top, lowAt.top - f.vertScrollBar().position);
    f.userScrollTo(f.horzScrollBar().maxPosition(), 0);
    EXPECT_LE(onForm(rightmost).left + rightmost.width(), f.horzScrollBar().page);

    f.setBounds({0, 0, 1100, 760});
    EXPECT_FALSE(f.vertScrollBar().shown()) << "a window the size of its content needs no bars";
    EXPECT_FALSE(f.horzScrollBar().shown());
    EXPECT_EQ(onForm(lowest), lowAt) << "back where the layout puts it";
}

}  // namespace
