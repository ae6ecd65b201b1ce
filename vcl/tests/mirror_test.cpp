/*
 * Changes components one property at a time and checks that their listeners hear of it. A listener
 * receives only the name of the property and reads the new value itself. The first test walks a
 * table of changes over one shared form, the second counts the focus notices of the two controls
 * in a move.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/CheckBox.h"
#include "vcl/Menu.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

namespace vcl {
namespace {

using test::make;

// What a widget set relies on: each change a user can see reaches the listeners of the
// component that changed, named by the property to re-read.
TEST(Mirror, EveryVisibleChangeIsAnnounced) {
    Form form;
    auto* panel = make<Panel>(form, nullptr, "pan");
    auto* edit = make<Edit>(form, panel, "edt");
    auto* box = make<CheckBox>(form, panel, "dbc");
    auto* pages = make<PageControl>(form, nullptr, "pgc");
    // Becomes the active page, so that activating the second one later is a real change.
    make<TabSheet>(form, pages, "tsh1");
    auto* second = make<TabSheet>(form, pages, "tsh2");
    auto* item = new MenuItem(&form);
    form.show();

    // The change is kept as a function and runs only when the loop reaches it, with a listener in
    // place.
    struct Case {
        const char* what;
        Component* component;
        std::function<void()> change;
        Property expected;
    };
    // The cases run in order on the same components and their effects pile up: edit stays disabled
    // and box hidden for the later rows, which must be announced all the same. A new row has to
    // change a value that still differs at its place, or nothing may be heard.
    const std::vector<Case> cases = {
        {"text", edit, [&] { edit->setText("x"); }, Property::Text},
        {"enabled", edit, [&] { edit->setEnabled(false); }, Property::Enabled},
        {"visible", box, [&] { box->setVisible(false); }, Property::Visible},
        {"bounds", edit, [&] { edit->setLeft(50); }, Property::Bounds},
        {"font", edit,
         [&] {
             edit->setFont(Font{"Arial", 13, true});
         },
         Property::Font},
        {"colour", edit, [&] { edit->setColor(clInfoBk); }, Property::Color},
        {"hint", edit, [&] { edit->setShowHint(true); }, Property::Hint},
        {"checked", box, [&] { box->setChecked(true); }, Property::Checked},
        {"mask", edit, [&] { edit->setEditMask("9999;0; "); }, Property::EditMask},
        {"bevel", panel, [&] { panel->setBorderWidth(2); }, Property::Appearance},
        {"active page", pages, [&] { pages->setActivePage(second); }, Property::ActivePage},
        {"focus on form", &form, [&] { pages->setFocus(); }, Property::Focus},
        {"menu item enabled", item, [&] { item->setEnabled(false); }, Property::Enabled},
        {"menu item caption", item, [&] { item->setCaption("Incluir"); }, Property::Text},
        {"window state", &form, [&] { form.setWindowState(WindowState::Maximized); }, Property::WindowState},
    };
    for (const Case& c : cases) {
        std::vector<Property> heard;
        const int id = c.component->addListener([&](Property p) { heard.push_back(p); });
        c.change();
        // The listener refers to `heard`, which ends with this pass, and the same component comes
        // back in later rows.
        c.component->removeListener(id);
        // Looks for the expected property among those heard; further notices are allowed.
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.expected), heard.end()) << c.what;
    }
}

TEST(Mirror, FocusChangeIsAnnouncedToTheControlsLeftAndEntered) {
    // The counters are declared before the form and so outlive the listeners that write to them.
    int heardA = 0;
    int heardB = 0;
    Form form;
    auto* a = make<Edit>(form, nullptr, "a");
    auto* b = make<Edit>(form, nullptr, "b");
    form.show();
    a->addListener([&](Property p) { heardA += p == Property::Focus; });
    b->addListener([&](Property p) { heardB += p == Property::Focus; });
    // Showing the form focused the first edit, so this is one move: it is left once and the second
    // entered once.
    b->setFocus();
    EXPECT_EQ(heardA, 1);
    EXPECT_EQ(heardB, 1);
    EXPECT_TRUE(b->focused());
}

}  // namespace
}  // namespace vcl
