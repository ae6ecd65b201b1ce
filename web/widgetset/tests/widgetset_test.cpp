// The web widget set mirrors a form as element changes and runs the page's input through the
// model's entry points.
#include <map>

#include <gtest/gtest.h>

#include <vcl/Application.h>
#include <vcl/CheckBox.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/Label.h>
#include <vcl/PageControl.h>
#include <vcl/testing/ScriptedDialogs.h>

#include "webws/PageControlPeer.h"
#include "webws/WidgetSet.h"

namespace {

using nlohmann::json;

struct SmallForm : vcl::Form {
    vcl::Edit* edtCode = new vcl::Edit(this);
    vcl::Label* lblName = new vcl::Label(this);
    vcl::PageControl* pages = new vcl::PageControl(this);
    vcl::TabSheet* tshFirst = new vcl::TabSheet(this);
    vcl::TabSheet* tshSecond = new vcl::TabSheet(this);
    vcl::Edit* edtName = new vcl::Edit(this);
    vcl::CheckBox* chkFlag = new vcl::CheckBox(this);

    explicit SmallForm(vcl::Component* owner) : vcl::Form(owner) {
        setName("frmSmall");
        setBounds({0, 0, 300, 200});
        edtCode->setName("edtCode");
        edtCode->setParent(this);
        edtCode->setBounds({8, 8, 60, 21});
        lblName->setName("lblName");
        lblName->setParent(this);
        pages->setName("pages");
        pages->setParent(this);
        pages->setBounds({0, 40, 300, 160});
        tshFirst->setName("tshFirst");
        tshFirst->setPageControl(pages);
        tshSecond->setName("tshSecond");
        tshSecond->setPageControl(pages);
        edtName->setName("edtName");
        edtName->setParent(tshFirst);
        edtName->setBounds({4, 4, 100, 21});
        chkFlag->setName("chkFlag");
        chkFlag->setParent(tshSecond);
    }
};

struct Mirrored {
    vcl::ScriptedDialogs dialogs;
    webws::WidgetSet widgets;
    SmallForm* form;

    Mirrored() {
        vcl::application().setDialogs(&dialogs);
        form = vcl::application().createForm<SmallForm>();
        form->show();
        widgets.outbox().take();
    }
    ~Mirrored() {
        delete form;
        vcl::application().setDialogs(nullptr);
    }
    int id(const vcl::Control* control) const { return widgets.idOf(control); }
    // Runs one input and answers the changes it made.
    std::vector<json> input(json message) {
        widgets.input(message);
        widgets.collect();
        return widgets.outbox().take();
    }
    json key(const vcl::Control* at, const char* key, bool shift = false, bool ctrl = false) {
        return {{"t", "key"}, {"id", id(at)}, {"key", key}, {"shift", shift}, {"ctrl", ctrl}};
    }
};

TEST(WebWidgetSet, ACreatedFormIsMirroredAsNamedElementsInTheirParents) {
    vcl::ScriptedDialogs dialogs;
    vcl::application().setDialogs(&dialogs);
    webws::WidgetSet widgets;
    auto* form = vcl::application().createForm<SmallForm>();
    std::map<std::string, json> made;
    std::map<int, json> lastSet;
    for (const json& op : widgets.outbox().take()) {
        if (op["op"] == "new") made[op["name"]] = op;
        if (op["op"] == "set") lastSet[op["id"]].update(op);
    }
    ASSERT_EQ(made.size(), 8u);
    EXPECT_EQ(made["frmSmall"]["kind"], "form");
    EXPECT_EQ(made["edtName"]["kind"], "edit");
    EXPECT_EQ(made["edtName"]["parent"], made["tshFirst"]["id"]);
    EXPECT_EQ(made["tshFirst"]["parent"], made["pages"]["id"]);
    EXPECT_EQ(made["chkFlag"]["kind"], "check");
    EXPECT_EQ(lastSet[made["edtName"]["id"]]["bounds"], json::array({4, 4, 100, 21}));
    // Only the active page's sheet shows; the sheets sit below the row of tabs.
    EXPECT_EQ(lastSet[made["tshFirst"]["id"]]["visible"], true);
    EXPECT_EQ(lastSet[made["tshSecond"]["id"]]["visible"], false);
    EXPECT_GT(form->tshFirst->top(), webws::tabRowHeight - 1);
    delete form;
    EXPECT_EQ(widgets.outbox().take().back()["op"], "gone");
    vcl::application().setDialogs(nullptr);
}

TEST(WebWidgetSet, KeysAndTextGoWhereTheModelFocusIsAndOneKeyIsOneSmallChange) {
    Mirrored m;
    // Typed at the label's element, the text still goes to the box that has the focus.
    m.input({{"t", "text"}, {"id", m.id(m.form->lblName)}, {"text", "ab"}});
    EXPECT_EQ(m.form->edtCode->text(), "ab");
    m.input(m.key(m.form, "ArrowLeft"));
    const auto changes = m.input({{"t", "text"}, {"id", m.id(m.form)}, {"text", "é"}});
    EXPECT_EQ(m.form->edtCode->text(), "aéb");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["text"], "aéb");
    EXPECT_EQ(changes[0]["sel"], json::array({2, 2}));  // characters, not bytes
    EXPECT_LE(changes[0].dump().size(), 200u);

    m.input(m.key(m.form, "Home", true, false));  // selects "aé"
    m.input(m.key(m.form, "Backspace"));
    EXPECT_EQ(m.form->edtCode->text(), "b");

    const auto moved = m.input(m.key(m.form, "Tab"));
    ASSERT_NE(m.form->activeControl(), m.form->edtCode);
    bool told = false;
    for (const json& op : moved) told = told || (op.contains("focus") && op["focus"] == m.id(m.form->activeControl()));
    EXPECT_TRUE(told);
}

TEST(WebWidgetSet, ClicksChooseThePageAndTickTheBox) {
    Mirrored m;
    m.input({{"t", "page"}, {"id", m.id(m.form->pages)}, {"index", 1}});
    EXPECT_EQ(m.form->pages->activePage(), m.form->tshSecond);
    m.input({{"t", "click"}, {"id", m.id(m.form->chkFlag)}});
    EXPECT_TRUE(m.form->chkFlag->checked());
    m.input({{"t", "clickAt"}, {"id", m.id(m.form->edtCode)}, {"pos", 0}});
    EXPECT_EQ(m.form->activeControl(), m.form->edtCode);
}

TEST(WebWidgetSet, MalformedInputIsRefusedAndLateInputIsDropped) {
    Mirrored m;
    const int label = m.id(m.form->lblName);
    EXPECT_THROW(m.input({{"t", "clickAt"}, {"id", label}}), webws::InputError);
    EXPECT_THROW(m.input({{"t", "text"}, {"id", label}}), webws::InputError);
    EXPECT_THROW(m.input(json::array()), webws::InputError);
    const int gone = m.id(m.form->chkFlag);
    delete m.form->chkFlag;
    m.widgets.collect();
    EXPECT_NO_THROW(m.input({{"t", "click"}, {"id", gone}}));
    EXPECT_NO_THROW(m.input({{"t", "click"}, {"id", 9999}}));
}

// What a page shows after replaying ops: each element's kind, name, parent and last properties.
// An op that names an element the page does not have yet is a fault of the ops' order.
std::map<int, json> replay(const std::vector<json>& ops, std::map<int, json> page = {}) {
    for (const json& op : ops) {
        const int id = op.value("id", 0);
        if (op["op"] == "new") {
            EXPECT_TRUE(op["parent"] == 0 || page.contains(op["parent"])) << op;
            page[id] = op;
        } else if (op["op"] == "set") {
            EXPECT_TRUE(page.contains(id)) << op;
            if (op.contains("focus")) {
                EXPECT_TRUE(op["focus"] == 0 || page.contains(op["focus"])) << op;
            }
            page[id].update(op);
        } else if (op["op"] == "gone")
            page.erase(id);
    }
    for (auto& [id, element] : page) element.erase("op");
    return page;
}

TEST(WebWidgetSet, TheWholeStateRebuildsWhatTheChangesBuiltAndNothingGone) {
    Mirrored m;
    m.widgets.snapshot();
    auto shown = replay(m.widgets.outbox().take());
    for (const json& input : {json{{"t", "text"}, {"id", m.id(m.form)}, {"text", "12"}},
                              json{{"t", "page"}, {"id", m.id(m.form->pages)}, {"index", 1}},
                              json{{"t", "click"}, {"id", m.id(m.form->chkFlag)}}, m.key(m.form, "Tab")})
        shown = replay(m.input(input), shown);
    delete m.form->lblName;
    m.widgets.collect();
    shown = replay(m.widgets.outbox().take(), shown);

    m.widgets.snapshot();
    const auto rebuilt = replay(m.widgets.outbox().take());
    EXPECT_EQ(rebuilt, shown);
    EXPECT_EQ(rebuilt.at(m.id(m.form->edtCode))["text"], "12");
    EXPECT_EQ(rebuilt.at(m.id(m.form))["focus"], m.id(m.form->activeControl()));
}

}  // namespace
