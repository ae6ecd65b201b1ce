// The web widget set mirrors a form as element changes and runs the page's input through the
// model's entry points.
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include <vcl/Application.h>
#include <vcl/CheckBox.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/GroupBox.h>
#include <vcl/Label.h>
#include <vcl/PageControl.h>
#include <vcl/Panel.h>
#include <vcl/data/ClientDataSet.h>
#include <vcl/data/DBGrid.h>
#include <vcl/data/DataSource.h>
#include <vcl/testing/ScriptedDialogs.h>

#include "webws/PageControlPeer.h"
#include "webws/StandardPeers.h"
#include "webws/WidgetSet.h"

namespace {

using nlohmann::json;

// The form most tests use: a label, a text box and a page control whose first sheet holds a second
// text box and whose second sheet holds a check box. The controls are created with the form as
// their owner, so nothing here deletes them. Once the form is shown, edtCode has the focus, which
// the tests of keys, text and clipboard rely on.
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
        // A sheet gets its place through its page control, which also becomes its parent in the
        // mirrored elements.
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

// A shown SmallForm with a widget set mirroring it. The widget set is a member and the form is
// made in the constructor's body, so the set is already listening when the form appears.
struct Mirrored {
    vcl::ScriptedDialogs dialogs;
    webws::WidgetSet widgets;
    SmallForm* form;

    Mirrored() {
        vcl::application().setDialogs(&dialogs);
        form = vcl::application().createForm<SmallForm>();
        form->show();
        // The ops that built the form are dropped, so a test sees just what its own steps cause. A
        // test that replays ops must therefore start from a snapshot or from bare elements.
        widgets.outbox().take();
    }
    ~Mirrored() {
        // The form goes while the widget set is still alive to hear its controls being destroyed;
        // the members are destroyed after this body.
        delete form;
        // The application still points to dialogs, which is about to be destroyed.
        vcl::application().setDialogs(nullptr);
    }
    int id(const vcl::Control* control) const { return widgets.idOf(control); }
    // Runs one input and answers the changes it made.
    std::vector<json> input(json message) {
        widgets.input(message);
        // Peers whose controls the input destroyed are freed here, after input() has returned and
        // none of their methods is running. When input() throws, neither this nor take() is
        // reached.
        widgets.collect();
        return widgets.outbox().take();
    }
    // The message leaves out "alt", which shiftOf() then reads as false.
    json key(const vcl::Control* at, const char* key, bool shift = false, bool ctrl = false) {
        return {{"t", "key"}, {"id", id(at)}, {"key", key}, {"shift", shift}, {"ctrl", ctrl}};
    }
};

TEST(WebWidgetSet, ACreatedFormIsMirroredAsNamedElementsInTheirParents) {
    // Mirrored would throw away the creation ops this test is about, so the parts are set up by
    // hand.
    vcl::ScriptedDialogs dialogs;
    vcl::application().setDialogs(&dialogs);
    webws::WidgetSet widgets;
    auto* form = vcl::application().createForm<SmallForm>();
    std::map<std::string, json> made;
    std::map<int, json> lastSet;
    for (const json& op : widgets.outbox().take()) {
        if (op["op"] == "new") made[op["name"]] = op;
        // Merged per element: a later op replaces the properties it names and keeps the others,
        // which leaves the last value of each.
        if (op["op"] == "set") lastSet[op["id"]].update(op);
    }
    // The form and its seven controls.
    ASSERT_EQ(made.size(), 8u);
    EXPECT_EQ(made["frmSmall"]["kind"], "form");
    EXPECT_EQ(made["edtName"]["kind"], "edit");
    // Ops refer to elements by id, so the parent is compared with the id given in the parent's own
    // "new" op.
    EXPECT_EQ(made["edtName"]["parent"], made["tshFirst"]["id"]);
    EXPECT_EQ(made["tshFirst"]["parent"], made["pages"]["id"]);
    EXPECT_EQ(made["chkFlag"]["kind"], "check");
    // The bounds count from the sheet's corner, so they are those set in the form although the
    // sheet itself was moved below the tabs.
    EXPECT_EQ(lastSet[made["edtName"]["id"]]["bounds"], json::array({4, 4, 100, 21}));
    // Only the active page's sheet shows; the sheets sit below the row of tabs.
    EXPECT_EQ(lastSet[made["tshFirst"]["id"]]["visible"], true);
    EXPECT_EQ(lastSet[made["tshSecond"]["id"]]["visible"], false);
    // Greater than one less, so a top of exactly tabRowHeight passes as well.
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
    // The caret goes from after "ab" to between the two letters, so the next letter lands in the
    // middle.
    m.input(m.key(m.form, "ArrowLeft"));
    const auto changes = m.input({{"t", "text"}, {"id", m.id(m.form)}, {"text", "é"}});
    EXPECT_EQ(m.form->edtCode->text(), "aéb");
    // Text and selection change together but reach the page as one op, because successive changes
    // of one element share it.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["text"], "aéb");               // shorter than a replacement of "ab"
    EXPECT_EQ(changes[0]["sel"], json::array({2, 2}));  // characters, not bytes
    EXPECT_LE(changes[0].dump().size(), 200u);

    m.input(m.key(m.form, "Home", true, false));  // selects "aé"
    // With a selection, Backspace removes all of it and no further character: "aéb" becomes "b".
    m.input(m.key(m.form, "Backspace"));
    EXPECT_EQ(m.form->edtCode->text(), "b");

    const auto moved = m.input(m.key(m.form, "Tab"));
    ASSERT_NE(m.form->activeControl(), m.form->edtCode);
    bool told = false;
    // The focus travels as a property holding the focused element's id. Moving it may change other
    // things too, so every op is searched.
    for (const json& op : moved) told = told || (op.contains("focus") && op["focus"] == m.id(m.form->activeControl()));
    EXPECT_TRUE(told);
}

TEST(WebWidgetSet, ClicksChooseThePageAndTickTheBox) {
    Mirrored m;
    // The check box stands on the second sheet, so that page is chosen before the box is clicked.
    m.input({{"t", "page"}, {"id", m.id(m.form->pages)}, {"index", 1}});
    EXPECT_EQ(m.form->pages->activePage(), m.form->tshSecond);
    m.input({{"t", "click"}, {"id", m.id(m.form->chkFlag)}});
    EXPECT_TRUE(m.form->chkFlag->checked());
    // A click into a text box also moves the model's focus there.
    m.input({{"t", "clickAt"}, {"id", m.id(m.form->edtCode)}, {"pos", 0}});
    EXPECT_EQ(m.form->activeControl(), m.form->edtCode);
}

TEST(WebWidgetSet, MalformedInputIsRefusedAndLateInputIsDropped) {
    Mirrored m;
    const int label = m.id(m.form->lblName);
    // The label's peer adds no input of its own, so the type falls through to Peer::userInput(),
    // which throws.
    EXPECT_THROW(m.input({{"t", "clickAt"}, {"id", label}}), webws::InputError);
    // Fails for want of "text", whichever control has the focus.
    EXPECT_THROW(m.input({{"t", "text"}, {"id", label}}), webws::InputError);
    EXPECT_THROW(m.input(json::array()), webws::InputError);
    // The id is read now, because after the delete idOf() would answer 0.
    const int gone = m.id(m.form->chkFlag);
    delete m.form->chkFlag;
    // After this the id is no longer known at all, and the click below finds no target.
    m.widgets.collect();
    EXPECT_NO_THROW(m.input({{"t", "click"}, {"id", gone}}));
    EXPECT_NO_THROW(m.input({{"t", "click"}, {"id", 9999}}));
}

// A box's text after a replacement [from, removed, "inserted"], counted in characters, as the
// page applies it.
std::string spliced(const std::string& text, const json& splice) {
    // Turns a count of characters into a byte offset. Each step moves one byte on and then past
    // the UTF-8 continuation bytes, those of the form 10xxxxxx. In "aéb" two characters end at
    // offset 3, since "é" takes two bytes. A count beyond the end stops at the text's size.
    auto offset = [&text](int characters) {
        std::size_t at = 0;
        for (; characters > 0 && at < text.size(); --characters) do
                ++at;
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        return at;
    };
    const std::size_t from = offset(splice[0].get<int>());
    // The end is counted from the start of the text too. For "aéb" and [1, 1, "x"] the offsets are
    // 1 and 3, which gives "axb".
    const std::size_t to = offset(splice[0].get<int>() + splice[1].get<int>());
    return text.substr(0, from) + splice[2].get<std::string>() + text.substr(to);
}

// What a page shows after replaying ops: each element's kind, name, parent and last properties,
// a box's text with its replacements applied (a whole text in the same op holds them).
// An op that names an element the page does not have yet is a fault of the ops' order.
std::map<int, json> replay(const std::vector<json>& ops, std::map<int, json> page = {}) {
    // Ops of other kinds, such as "cursor" and "clipboard", belong to no element and leave the
    // page as it is.
    for (const json& op : ops) {
        const int id = op.value("id", 0);
        if (op["op"] == "new") {
            // Parent 0 means none, as for a form. Any other parent has to be on the page before
            // its child.
            EXPECT_TRUE(op["parent"] == 0 || page.contains(op["parent"])) << op;
            page[id] = op;
        } else if (op["op"] == "set") {
            EXPECT_TRUE(page.contains(id)) << op;
            if (op.contains("focus")) {
                // Focus 0 means that nothing is focused; any other id has to name an element
                // already made.
                EXPECT_TRUE(op["focus"] == 0 || page.contains(op["focus"])) << op;
            }
            json change = op;
            if (change.contains("splice")) {
                // The replacement applies to the text the page had before this op, or to an empty
                // one. A whole text in the same op already includes it and is taken as it stands.
                if (!change.contains("text")) change["text"] = spliced(page[id].value("text", ""), change["splice"]);
                // What stays is the resulting text, so that a page built from replacements equals
                // one built from whole texts.
                change.erase("splice");
            }
            page[id].update(change);
        } else if (op["op"] == "gone")
            page.erase(id);
    }
    // The op's name tells how an element last changed and not what it shows; kept, it could make
    // equal pages differ.
    for (auto& [id, element] : page) element.erase("op");
    return page;
}

TEST(WebWidgetSet, TheWholeStateRebuildsWhatTheChangesBuiltAndNothingGone) {
    Mirrored m;
    // 244 characters, long enough for replacements to be shorter than the whole text, with letters
    // of two bytes in the middle.
    const std::string longText = std::string(120, 'x') + "ação" + std::string(120, 'y');
    m.form->edtCode->setText(longText);
    // The creation ops were dropped, so the replayed page starts from the whole state.
    m.widgets.snapshot();
    auto shown = replay(m.widgets.outbox().take());
    // The messages are all built before the first one runs. With "12" typed in front, position 123
    // lies between "a" and "ç" of "ação"; Backspace then takes the "a" and Delete the "ç", leaving
    // "ão". The remaining steps change the page, the check box and the focus.
    for (const json& input :
         {m.key(m.form, "Home"), json{{"t", "text"}, {"id", m.id(m.form)}, {"text", "12"}}, m.key(m.form, "End"),
          json{{"t", "text"}, {"id", m.id(m.form)}, {"text", "é"}},
          json{{"t", "clickAt"}, {"id", m.id(m.form->edtCode)}, {"pos", 123}}, m.key(m.form, "Backspace"),
          m.key(m.form, "Delete"), json{{"t", "page"}, {"id", m.id(m.form->pages)}, {"index", 1}},
          json{{"t", "click"}, {"id", m.id(m.form->chkFlag)}}, m.key(m.form, "Tab")})
        shown = replay(m.input(input), shown);
    // Deleted by the program and not by an input, so the "gone" op is fetched separately.
    delete m.form->lblName;
    m.widgets.collect();
    shown = replay(m.widgets.outbox().take(), shown);

    m.widgets.snapshot();
    const auto whole = m.widgets.outbox().take();
    for (const json& op : whole) EXPECT_FALSE(op.contains("splice")) << "the whole state holds whole texts";
    const auto rebuilt = replay(whole);
    // The page that followed every change and the one built at one go must be equal, and neither
    // may still hold the deleted label.
    EXPECT_EQ(rebuilt, shown);
    EXPECT_EQ(m.form->edtCode->text(), "12" + std::string(120, 'x') + "ão" + std::string(120, 'y') + "é");
    EXPECT_EQ(rebuilt.at(m.id(m.form->edtCode))["text"], m.form->edtCode->text());
    // The focus is kept on the form's element, so a page built from the whole state knows it too.
    EXPECT_EQ(rebuilt.at(m.id(m.form))["focus"], m.id(m.form->activeControl()));
}

// A change of a box's text goes as the smallest replacement of the text the page has, cut between
// whole characters, or as the whole text when that is shorter.
TEST(WebWidgetSet, ABoxsTextChangesAsTheSmallestReplacementOfWhatThePageHas) {
    // Sixty letters make the whole text longer than a small replacement, so the replacement is the
    // one to be sent.
    const std::string head(60, 'a');
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::string> after;  // set one after another before the page is sent anything
        json splice;                     // null: the whole text goes (with any replacement before it)
    };
    // Positions count characters: the text before "!" has 60 + 3 of them, and the "ã" removed from
    // "ção" is number 61. "ã" and "é" begin with the same UTF-8 byte, "é" and "©" end with the
    // same one, so a comparison by bytes would cut through a letter. For the doubled "a" many
    // places would give the same text; the one after the common start is expected.
    const std::vector<Case> cases = {
        {"a character added at the end", head + "ção", {head + "ção!"}, {63, 0, "!"}},
        {"a letter doubled in a run of it", head, {head + "a"}, {60, 0, "a"}},
        {"a character removed", head + "ção", {head + "ço"}, {61, 1, ""}},
        {"letters sharing their first byte", head + "ã" + head, {head + "é" + head}, {60, 1, "é"}},
        {"letters sharing their last byte", head + "é" + head, {head + "©" + head}, {60, 1, "©"}},
        {"all replaced", head, {"xyz"}, nullptr},
        {"emptied", head, {""}, nullptr},
        {"two changes before the page hears of either", head, {head + "b", "c" + head + "b"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mirrored m;
        const int box = m.id(m.form->edtCode);
        // The text before the change has to reach the page first, because a replacement is worked
        // out against what the page has.
        m.form->edtCode->setText(c.before);
        // Replay accepts a "set" just for elements it knows, so the box is put on the page empty.
        auto shown = replay(m.widgets.outbox().take(), {{box, json::object()}});
        // With two texts, nothing is taken in between, so the page misses the first one.
        for (const std::string& text : c.after) m.form->edtCode->setText(text);
        const auto changes = m.widgets.outbox().take();
        ASSERT_FALSE(changes.empty());
        if (c.splice.is_null())
            EXPECT_EQ(changes.back()["text"], c.after.back());
        else {
            EXPECT_EQ(changes.back()["splice"], c.splice);
            // Sending the whole text along would defeat the replacement.
            EXPECT_FALSE(changes.back().contains("text"));
        }
        // Whichever form was chosen, the page must end up with the last text.
        EXPECT_EQ(replay(changes, shown).at(box)["text"], c.after.back());
    }
}

// A key costs the browser the same few bytes however long the box's text is: the batch the worker
// sends for it, numbered as after a long session.
TEST(WebWidgetSet, AKeyInALongBoxCostsAtMost200Bytes) {
    for (const std::size_t length : {37u, 300u}) {
        SCOPED_TRACE(length);
        Mirrored m;
        const int box = m.id(m.form->edtCode);
        std::string text;
        // The pattern "çãoo" mixes letters of one and two bytes. 300 of them make 450 bytes, so
        // sending the whole text would exceed the limit by itself.
        for (std::size_t i = 0; i < length; ++i) text += i % 4 == 0 ? "ç" : i % 4 == 1 ? "ã" : "o";
        m.form->edtCode->setText(text);
        auto shown = replay(m.widgets.outbox().take(), {{box, json::object()}});
        const json typed = {{"t", "text"}, {"id", box}, {"text", "é"}};
        // Typing at the end, at the start and inside the text, and deleting in both directions,
        // with caret moves between them that change no text.
        for (const json& input :
             {m.key(m.form, "End"), typed, m.key(m.form, "Home"), typed, m.key(m.form, "ArrowRight"),
              m.key(m.form, "Backspace"), m.key(m.form, "Delete"), typed}) {
            const auto changes = m.input(input);
            // The ops are measured inside the message around them, with long numbers, so the limit
            // covers the whole batch.
            const json batch = {{"s", 999999}, {"ack", 999999}, {"ops", changes}};
            EXPECT_LE(batch.dump().size(), 200u) << input;
            shown = replay(changes, shown);
            // Being small is not enough: the text put together from the replacements has to match
            // the model's after each key.
            EXPECT_EQ(shown.at(box)["text"], m.form->edtCode->text()) << input;
        }
    }
}

// The text boxes' and the grid's part of the browser's clipboard events: what the model ends with.
TEST(WebWidgetSet, CopyCutAndPasteGoToTheFocusedBoxThroughTheModelsClipboard) {
    struct Case {
        const char* what;
        const char* before;  // the box's text, all of it selected
        json message;
        const char* text;       // the box's text after
        const char* clipboard;  // the model's clipboard after
        json told;              // the text the page is to write to the browser's clipboard
    };
    // A copy or cut must tell the page the text, while after a paste nothing is told, because the
    // text came from the page.
    const std::vector<Case> cases = {
        {"copy", "ab", {{"t", "copy"}}, "ab", "ab", "ab"},
        {"cut", "ab", {{"t", "cut"}}, "", "ab", "ab"},
        {"paste over the selection", "ab", {{"t", "paste"}, {"text", "çx"}}, "çx", "çx", nullptr},
        {"paste into an empty box", "", {{"t", "paste"}, {"text", "12"}}, "12", "12", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mirrored m;
        m.form->edtCode->setText(c.before);
        // Ctrl+A selects the whole text, so a cut empties the box and a paste replaces what was
        // there.
        m.input(m.key(m.form, "a", false, true));
        json message = c.message;
        message["id"] = m.id(m.form->lblName);  // the focused box takes it wherever the page sent it
        // Stays null unless an op of the clipboard turns up, which is what the paste cases expect.
        json told = nullptr;
        for (const json& op : m.input(message))
            if (op["op"] == "clipboard") told = op["text"];
        EXPECT_EQ(m.form->edtCode->text(), c.text);
        EXPECT_EQ(vcl::application().clipboard().text(), c.clipboard);
        EXPECT_EQ(told, c.told);
    }
    Mirrored m;
    // input() looks for the text before it passes the paste on, so the message is refused whatever
    // has the focus.
    EXPECT_THROW(m.input({{"t", "paste"}, {"id", m.id(m.form)}}), webws::InputError);
}

// A panel that fills a group box, so its bounds show exactly the room the box leaves for aligned
// children.
struct GroupForm : vcl::Form {
    vcl::GroupBox* group = new vcl::GroupBox(this);
    vcl::Panel* inside = new vcl::Panel(this);

    explicit GroupForm(vcl::Component* owner) : vcl::Form(owner) {
        setBounds({0, 0, 300, 200});
        group->setParent(this);
        group->setBounds({0, 30, 200, 100});
        inside->setParent(group);
        inside->setAlign(vcl::Align::Client);
    }
};

TEST(WebWidgetSet, AControlAlignedInAGroupBoxStandsBelowItsCaptionAndInsideItsFrame) {
    webws::WidgetSet widgets;
    auto* form = vcl::application().createForm<GroupForm>();
    // The insets come from GroupBoxPeer: the caption's height plus the frame at the top, the frame
    // alone on the other sides. The panel's width thus loses two frames, and its height loses this
    // top and one frame.
    const int top = webws::groupCaptionHeight + webws::groupFrame;
    const vcl::Control& inside = *form->inside;
    EXPECT_EQ((std::vector{inside.left(), inside.top(), inside.width(), inside.height()}),
              (std::vector{webws::groupFrame, top, 200 - 2 * webws::groupFrame, 100 - top - webws::groupFrame}));
    delete form;
}

TEST(WebWidgetSet, ThePageReportsTheRowsOfTabsItLaidOutAndTheSheetsMoveBelowThem) {
    Mirrored m;
    // Later positions are compared with this one, so the test depends on the height of a row and
    // not on the frame.
    const int sheetTop = m.form->tshFirst->top();
    const json rows = {{"t", "tabRows"}, {"id", m.id(m.form->pages)}, {"rows", 2}};
    m.input(rows);
    EXPECT_EQ(m.form->tshFirst->top(), sheetTop) << "one row only while several are not allowed";

    // From here on a report of two rows is taken as it is; before, it counted as one row and
    // changed nothing.
    m.form->pages->setMultiLine(true);
    // Ops caused by the setting itself are dropped, leaving those of the report below.
    m.widgets.outbox().take();
    const auto changes = m.input(rows);
    EXPECT_EQ(m.form->tshFirst->top(), sheetTop + webws::tabRowHeight);
    // The elements were made in ops already dropped, so the three that may change are put on the
    // page bare.
    const auto page = replay(changes, {{m.id(m.form->pages), json::object()},
                                       {m.id(m.form->tshFirst), json::object()},
                                       {m.id(m.form->tshSecond), json::object()}});
    EXPECT_EQ(page.at(m.id(m.form->pages))["rows"], 2);
    // The larger inset moves the sheet in the model, and its new bounds have to reach the page as
    // well.
    EXPECT_TRUE(page.at(m.id(m.form->tshFirst)).contains("bounds"));
    // A page built anew must learn the number of rows too, or its tabs would not fit the sheets'
    // place.
    m.widgets.snapshot();
    EXPECT_EQ(replay(m.widgets.outbox().take()).at(m.id(m.form->pages))["rows"], 2);

    // One below the least allowed and one above the number of sheets, which is two.
    for (int wrong : {0, 3})
        EXPECT_THROW(m.input({{"t", "tabRows"}, {"id", m.id(m.form->pages)}, {"rows", wrong}}), webws::InputError);
}

// A list of authorisations: a group code, a type with a pick list and a code with an ellipsis.
struct GridScreen : vcl::Form {
    vcl::ClientDataSet* ds = new vcl::ClientDataSet(this);
    vcl::DataSource* source = new vcl::DataSource(this);
    vcl::DBGrid* grid = new vcl::DBGrid(this);
    int searches = 0;

    explicit GridScreen(vcl::Component* owner) : vcl::Form(owner) {
        setName("frmGrid");
        setBounds({0, 0, 400, 200});
        ds->addStringField("CDGRUPOPER", 2);
        ds->addStringField("IDAUTGRUPOP", 20);
        ds->addStringField("CDSETOR", 4);
        wire::DataPacket packet;
        packet.fields = ds->fieldDefs();
        // The values follow the order in which the fields were added. With a single record, row 1
        // is the one row of data; row 0 holds the titles.
        packet.rows = {{std::string("01"), std::string("Conclusão"), std::string("0003")}};
        ds->setData(packet);
        source->setDataSet(ds);
        grid->setName("dbgPermissao");
        grid->setParent(this);
        grid->setBounds({0, 0, 400, 150});
        grid->setDataSource(source);
        // The tests refer to the columns by number: 0 is plain and 60 wide, 1 has the pick list
        // and 2 the ellipsis button.
        grid->addColumn("CDGRUPOPER").setWidth(60);
        grid->addColumn("IDAUTGRUPOP").setPickList({"Conclusão", "Alteração"});
        grid->addColumn("CDSETOR").setButtonStyle(vcl::ColumnButtonStyle::Ellipsis);
        // Counts the calls, so a test can tell a click that ran the search from one that did not.
        grid->onEditButtonClick = [this](vcl::Component*) { ++searches; };
    }
};

// Like Mirrored but for the grid: its input() also settles, since the grid's drawing is put off
// until then.
struct MirroredGrid {
    vcl::ScriptedDialogs dialogs;
    webws::WidgetSet widgets;
    GridScreen* form;

    MirroredGrid() {
        vcl::application().setDialogs(&dialogs);
        form = vcl::application().createForm<GridScreen>();
        form->show();
        widgets.outbox().take();
    }
    ~MirroredGrid() {
        // As in Mirrored, the form has to go before the widget set that listens to it.
        delete form;
        vcl::application().setDialogs(nullptr);
    }
    int grid() const { return widgets.idOf(form->grid); }
    // Runs inputs on the grid, draws it as the worker does, and answers the grid's last properties.
    json input(std::vector<json> messages) {
        json shown = json::object();
        for (json& message : messages) {
            // Messages are meant for the grid unless they name another element.
            if (!message.contains("id")) message["id"] = grid();
            widgets.input(message);
            widgets.settle();
            widgets.collect();
            // Ops of other elements, such as the form's focus, are left out. Later values replace
            // earlier ones, so the result is the grid's last state over all the messages.
            for (const json& op : widgets.outbox().take())
                if (op.value("id", 0) == grid()) shown.update(op);
        }
        return shown;
    }
    json clickCell(int column) const {
        // The middle of the cell in the first row of data, clear of the borders.
        const vcl::Rect cell = form->grid->cellRect(1, column);
        return {{"t", "clickAt"}, {"x", (cell.left + cell.right) / 2}, {"y", (cell.top + cell.bottom) / 2}};
    }
};

TEST(WebWidgetSet, TheGridsCellShowsTheButtonAndTheEditorTheModelGivesIt) {
    MirroredGrid m;
    struct Case {
        int column;
        const char* button;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "pick"}, Case{2, "ellipsis"}}) {
        SCOPED_TRACE(c.column);
        const json paint = m.input({m.clickCell(c.column)})["paint"];
        EXPECT_EQ(paint["button"], c.button);
        const vcl::Rect cell = m.form->grid->cellRect(1, c.column);
        EXPECT_EQ(paint["cell"], json::array({cell.left, cell.top, cell.right, cell.bottom}));
    }
    // Typing in a selected cell opens its editor with the text typed, and the caret stands after
    // the one character.
    const json typed = m.input({m.clickCell(0), {{"t", "text"}, {"text", "7"}}})["paint"];
    EXPECT_EQ(typed["editor"]["text"], "7");
    EXPECT_EQ(typed["editor"]["sel"], json::array({1, 1}));

    // Where the title row grabs a border: around each title's right edge, only while resizing is on.
    ASSERT_EQ(typed["borders"].size(), 3u);
    for (int c = 0; c < 3; ++c) {
        const int right = m.form->grid->cellRect(0, c).right;
        const json stretch = typed["borders"][static_cast<std::size_t>(c)];
        EXPECT_LE(stretch[0].get<int>(), right);
        EXPECT_GT(stretch[1].get<int>(), right);
        // A stretch runs from its first x up to but not including its second: the model finds no
        // border one pixel before the start nor at the end itself.
        EXPECT_EQ(m.form->grid->columnBorderAt(stretch[0].get<int>() - 1, 2), -1);
        EXPECT_EQ(m.form->grid->columnBorderAt(stretch[1].get<int>(), 2), -1);
    }
    m.form->grid->setOption(vcl::GridOption::ColumnResize, false);
    // With resizing off the page gets an empty list, not a missing one, so it drops the borders it
    // knew.
    EXPECT_EQ(m.input({m.clickCell(1)})["paint"]["borders"], json::array());
}

// Each input of the grid's element to the grid's entry point, and what the model made of it.
TEST(WebWidgetSet, TheGridsPickListEditButtonColumnBordersAndClipboardReachTheModel) {
    using Check = std::function<void(MirroredGrid&, const json& shown)>;
    auto text = [](int column, const char* expected) {
        return [column, expected](MirroredGrid& m, const json&) {
            EXPECT_EQ(m.form->grid->selectedIndex(), column);
            EXPECT_EQ(m.form->grid->editText(), expected);
        };
    };
    // A property that was not sent reads as null, so expecting null checks that no list was
    // dropped down.
    auto droppedDown = [](json expected) {
        return [expected](MirroredGrid&, const json& shown) { EXPECT_EQ(shown.value("dropDown", json()), expected); };
    };
    // A click right on the title's right edge, at half the title's height.
    auto border = [](MirroredGrid& m, int column) {
        const vcl::Rect title = m.form->grid->cellRect(0, column);
        return json{{"t", "clickAt"}, {"x", title.right}, {"y", (title.top + title.bottom) / 2}};
    };
    struct Case {
        const char* what;
        // A function, because the positions to click are known only once the case's own grid
        // exists.
        std::function<std::vector<json>(MirroredGrid&)> inputs;
        Check check;
    };
    const json entries = {"Conclusão", "Alteração"};
    const std::vector<Case> cases = {
        {"the pick button drops the list down",
         [](MirroredGrid& m) {
             return std::vector<json>{m.clickCell(1), {{"t", "dropDown"}}};
         },
         droppedDown(entries)},
        {"Alt+Down drops it down too",
         [](MirroredGrid& m) {
             return std::vector<json>{m.clickCell(1), {{"t", "key"}, {"key", "ArrowDown"}, {"alt", true}}};
         },
         droppedDown(entries)},
        {"a cell without a pick list drops nothing down",
         [](MirroredGrid& m) {
             return std::vector<json>{m.clickCell(0), {{"t", "dropDown"}}};
         },
         droppedDown(nullptr)},
        {"an entry chosen becomes the cell's text",
         [](MirroredGrid& m) {
             // Entries count from 0, so index 1 is the second one.
             return std::vector<json>{m.clickCell(1), {{"t", "pick"}, {"index", 1}}};
         },
         text(1, "Alteração")},
        {"an entry out of the list changes nothing",
         [](MirroredGrid& m) {
             // The list has entries 0 and 1, so 2 is the first index outside it.
             return std::vector<json>{m.clickCell(1), {{"t", "pick"}, {"index", 2}}};
         },
         text(1, "")},
        {"the ellipsis runs the search",
         [](MirroredGrid& m) {
             return std::vector<json>{m.clickCell(2), {{"t", "editButton"}}};
         },
         [](MirroredGrid& m, const json&) { EXPECT_EQ(m.form->searches, 1); }},
        {"the ellipsis of a cell without one runs nothing",
         [](MirroredGrid& m) {
             // Column 1 has a pick list button, so a message meant for the ellipsis must not start
             // the search.
             return std::vector<json>{m.clickCell(1), {{"t", "editButton"}}};
         },
         [](MirroredGrid& m, const json&) { EXPECT_EQ(m.form->searches, 0); }},
        {"a title border dragged sets the column's width and selects no cell",
         [&](MirroredGrid& m) {
             // The column is 60 wide and is dragged 40 to the right, which makes 100. The last
             // drag comes after the release; if it still counted, the width would be 150. Column 2
             // is selected first, so a border click that selected a cell would show.
             const int right = m.form->grid->cellRect(0, 0).right;
             return std::vector<json>{m.clickCell(2),
                                      border(m, 0),
                                      {{"t", "dragTo"}, {"x", right + 40}, {"y", 5}},
                                      {{"t", "release"}},
                                      {{"t", "dragTo"}, {"x", right + 90}, {"y", 5}}};
         },
         [](MirroredGrid& m, const json& shown) {
             EXPECT_EQ(m.form->grid->column(0).width(), 100);
             EXPECT_EQ(m.form->grid->selectedIndex(), 2);
             // The title's right edge as drawn must follow the new width, not just the model's
             // column.
             EXPECT_EQ(shown["paint"]["titles"][0][2], m.form->grid->cellRect(0, 0).right);
         }},
        {"a drag from a cell resizes nothing",
         [](MirroredGrid& m) {
             // The button went down in a cell and not on a border, so the drag must leave the
             // first column at 60.
             return std::vector<json>{m.clickCell(1), {{"t", "dragTo"}, {"x", 300}, {"y", 5}}, {{"t", "release"}}};
         },
         [](MirroredGrid& m, const json&) { EXPECT_EQ(m.form->grid->column(0).width(), 60); }},
        {"a paste types the text without its line break",
         [](MirroredGrid& m) {
             // The carriage return and the line feed are both dropped, which joins "4" and "2".
             return std::vector<json>{m.clickCell(0), {{"t", "paste"}, {"text", "4\r\n2"}}};
         },
         text(0, "42")},
        {"a cut takes the editor's selection",
         [](MirroredGrid& m) {
             // The first click sets the caret between "9" and "3"; the one with shift extends the
             // selection to position 2, which covers just the "3".
             return std::vector<json>{m.clickCell(0),
                                      {{"t", "text"}, {"text", "93"}},
                                      {{"t", "editorClickAt"}, {"pos", 1}},
                                      {{"t", "editorClickAt"}, {"pos", 2}, {"shift", true}},
                                      {{"t", "cut"}}};
         },
         [](MirroredGrid&, const json& shown) {
             EXPECT_EQ(vcl::application().clipboard().text(), "3");
             EXPECT_EQ(shown["paint"]["editor"]["text"], "9");
         }},
        {"a copy leaves the editor as it was",
         [](MirroredGrid& m) {
             // The double click selects the whole word, so both digits are copied.
             return std::vector<json>{m.clickCell(0),
                                      {{"t", "text"}, {"text", "93"}},
                                      {{"t", "editorDblclickAt"}, {"pos", 0}},
                                      {{"t", "copy"}}};
         },
         [](MirroredGrid& m, const json&) {
             EXPECT_EQ(vcl::application().clipboard().text(), "93");
             EXPECT_EQ(m.form->grid->editText(), "93");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MirroredGrid m;
        // Emptied first, so that a check of the clipboard can pass only through the case's own
        // inputs.
        vcl::application().clipboard().setText("");
        // The inputs are all built before the first one runs, so their positions are those of the
        // untouched grid.
        c.check(m, m.input(c.inputs(m)));
    }
}

}  // namespace
