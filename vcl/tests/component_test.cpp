/*
 * Checks the ownership tree, name lookup and listeners that other components build on. An owner
 * frees its components when it is destroyed, and a component freed earlier takes itself off its
 * owner's list. Names are unique within one owner and compared without regard to case.
 */
#include <gtest/gtest.h>

#include "vcl/Component.h"
#include "vcl/Exceptions.h"

namespace vcl {
namespace {

// Writes its id to the log when destroyed. The log is held by reference, so it must outlive the
// component.
struct Tracked : Component {
    Tracked(Component* owner, std::vector<std::string>& log, std::string id)
        : Component(owner), log_(log), id_(std::move(id)) {}
    ~Tracked() override { log_.push_back(id_); }
    std::vector<std::string>& log_;
    std::string id_;
};

TEST(Component, OwnerFreesWhatItOwnsNewestFirst) {
    // Declared outside the inner block because the destructors at its end still write to it.
    std::vector<std::string> freed;
    {
        Component owner;
        auto* first = new Tracked(&owner, freed, "first");
        // Owned by first, not by owner, so it is missing from the count of 2 below.
        new Tracked(first, freed, "first's child");
        new Tracked(&owner, freed, "second");
        EXPECT_EQ(owner.components().size(), 2u);
    }
    // Newest first puts second ahead of first. A Tracked logs itself before its base class frees
    // what it owns, so the child follows its owner.
    EXPECT_EQ(freed, (std::vector<std::string>{"second", "first", "first's child"}));
}

TEST(Component, FreedComponentLeavesItsOwner) {
    Component owner;
    auto* child = new Component(&owner);
    child->setName("edtNome");
    // Without leaving the owner's list the child would be freed a second time when owner goes out
    // of scope.
    delete child;
    EXPECT_TRUE(owner.components().empty());
    EXPECT_EQ(owner.findComponent("edtNome"), nullptr);
}

TEST(Component, FindsOwnedComponentByNameIgnoringCase) {
    Component form;
    auto* edit = new Component(&form);
    edit->setName("medFilial");
    auto* inner = new Component(edit);
    inner->setName("deep");
    EXPECT_EQ(form.findComponent("MEDFILIAL"), edit);
    EXPECT_EQ(form.findComponent("deep"), nullptr) << "only directly owned components are found";
    EXPECT_EQ(form.findComponent(""), nullptr);
}

TEST(Component, RefusesBadOrDuplicateNamesAndKeepsTheOldOne) {
    Component form;
    auto* a = new Component(&form);
    auto* b = new Component(&form);
    a->setName("panFilial");
    b->setName("edtFilial");
    // A name may not start with a digit, contain a space or match a sibling's, and "PANFILIAL"
    // differs from a's name by case alone.
    for (const char* bad : {"1abc", "has space", "PANFILIAL"}) {
        EXPECT_THROW(b->setName(bad), EComponentError) << bad;
        EXPECT_EQ(b->name(), "edtFilial");
    }
    a->setName("PanFilial");  // renaming itself with another case is no clash
    EXPECT_EQ(a->name(), "PanFilial");
}

TEST(Component, ListenersHearChangesUntilRemoved) {
    Component c;
    std::vector<Property> heard;
    const int id = c.addListener([&](Property p) { heard.push_back(p); });
    c.notify(Property::Text);
    c.removeListener(id);
    c.notify(Property::Enabled);
    EXPECT_EQ(heard, std::vector<Property>{Property::Text});
}

TEST(Component, ListenerMayRemoveItselfWhileNotified) {
    Component c;
    int calls = 0;
    // Declared before the call so that the lambda can capture it; its value is set by the time the
    // listener first runs.
    int id = 0;
    id = c.addListener([&](Property) {
        ++calls;
        c.removeListener(id);
    });
    c.notify(Property::Text);
    // The listener removed itself during the first notification, so this one must not reach it.
    c.notify(Property::Text);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vcl
