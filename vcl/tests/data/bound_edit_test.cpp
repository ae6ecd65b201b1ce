/*
 * Checks an edit box bound to a dataset field, from showing the value to writing it back. The
 * first keystroke puts the dataset into edit, but the text stays in the box until the box is left
 * or the record is posted. The field supplies the mask, the size and the conversion, and may
 * refuse the text, in which case the focus stays. Text set by code is written only if the dataset
 * is already editing.
 */
#include <gtest/gtest.h>

#include "../Fixture.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DBText.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/DatabaseError.h"

namespace vcl {
namespace {

using test::make;

// A control record with a text, a masked code and a number, bound to two edits and a label.
struct BoundEdit : ::testing::Test {
    test::WithScriptedDialogs scripted;
    ClientDataSet ds;
    DataSource source;
    Form form;
    DBEdit* edit = make<DBEdit>(form, nullptr, "dbeTexto");
    DBEdit* other = make<DBEdit>(form, nullptr, "dbeValor");
    int changes = 0;

    // The data is loaded before the boxes are bound, so they start on the first record. The second
    // one holds nulls, which show as empty text.
    BoundEdit() {
        ds.addStringField("NMTEXTO", 5);
        ds.addStringField("CDFILIAL", 4).setEditMask(">aaaa;0; ");
        ds.addFloatField("NRVALOR");
        wire::DataPacket p;
        p.fields = ds.fieldDefs();
        p.rows = {{std::string("um"), std::string("0001"), 5.0}, {std::string("dois"), wire::Null{}, wire::Null{}}};
        ds.setData(p);
        source.setDataSet(&ds);
        bind(*edit, "NMTEXTO");
        bind(*other, "NRVALOR");
        // Attached after binding, so showing the first value is not counted.
        edit->onChange = [this](Component*) { ++changes; };
        form.show();
    }
    void bind(DBEdit& e, const char* fieldName) {
        e.setDataSource(&source);
        e.setDataField(fieldName);
    }
    Field& field(const char* name) { return ds.fieldByName(name); }
};

TEST_F(BoundEdit, ShowsTheFieldAndFollowsTheRecord) {
    EXPECT_EQ(edit->text(), "um");
    EXPECT_EQ(other->text(), "5");
    // The limit comes from the field's size, not from a call on the box.
    EXPECT_EQ(edit->maxLength(), 5);
    ds.next();
    EXPECT_EQ(edit->text(), "dois");
    EXPECT_EQ(other->text(), "");
    ds.close();
    EXPECT_EQ(edit->text(), "");
}

// The size cuts "abcdefg" to five characters, and the mask refuses the hyphen and raises the
// letters. In the number the x is dropped and the comma is the decimal sign, while the stored text
// has a point, which the box shows after the post.
TEST_F(BoundEdit, TakesTheFieldsMaskAndSizeAndWritesWhatWasTypedBeforeAPost) {
    struct Case {
        const char* field;
        const char* typed;  // over the selected text
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"NMTEXTO", "abcdefg", "abcde", "abcde"},
        {"CDFILIAL", "ab1-c", "AB1C", "AB1C"},
        {"NRVALOR", "1x2,5", "12,5", "12.5"},  // a number takes no letters
        {"NRVALOR", "\b", "", ""},             // emptied: null
    };
    for (const Case& c : cases) {
        bind(*edit, c.field);
        // Everything is selected first, so the typed text replaces the old value instead of being
        // added to it.
        edit->userSelectAll();
        edit->userTypeText(c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.field << " " << c.typed;
        EXPECT_EQ(ds.state(), DataSetState::Edit);
        ds.post();
        EXPECT_EQ(field(c.field).asString(), c.stored) << c.field << " " << c.typed;
        EXPECT_EQ(edit->text(), c.stored);
    }
    // All four posts fall on the first record, which counts as one change.
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(BoundEdit, ALimitGivenToTheBoxStaysOverTheFieldsSize) {
    other->setMaxLength(3);  // a number box of three digits
    // Moving away and back shows the field again, which must not reset the limit of 3.
    ds.next();
    ds.prior();
    other->userSelectAll();
    other->userTypeText("1205");
    EXPECT_EQ(other->text(), "120");
    bind(*other, "NMTEXTO");
    // The new field has size 5, but the limit set on the box wins.
    EXPECT_EQ(other->maxLength(), 3);
}

TEST_F(BoundEdit, WritesThroughTheFieldsSetTextWhenLeft) {
    // The two handlers translate in opposite directions: a typed "c" is stored as "CANA", and
    // "CANA" is shown as "Conc".
    field("NMTEXTO").onSetText = [](Field& f, const std::string& t) { f.setAsString(t == "c" ? "CANA" : ""); };
    field("NMTEXTO").onGetText = [](const Field& f, std::string& t, bool) {
        t = f.asString() == "CANA" ? "Conc" : "?";
    };
    edit->userSelectAll();
    edit->userTypeText("c");
    EXPECT_EQ(field("NMTEXTO").asString(), "um");  // not yet written
    // Clicking the other box takes the focus away, and that is when the text goes through
    // onSetText.
    other->userClick();
    EXPECT_EQ(field("NMTEXTO").asString(), "CANA");
    EXPECT_EQ(edit->text(), "Conc");
}

TEST_F(BoundEdit, TextThatTheFieldRefusesKeepsTheFocusAndTheText) {
    other->userSelectAll();
    // An e can be typed because numbers may have an exponent, but "1e" lacks its digits and fails
    // when the text is converted on leaving.
    other->userTypeText("1e");
    edit->userClick();
    EXPECT_EQ(form.activeControl(), other);
    EXPECT_EQ(other->text(), "1e");
    // One refusal gives one message, and the field keeps its 5.
    ASSERT_EQ(scripted.dialogs.messagesShown().size(), 1u);
    EXPECT_EQ(scripted.dialogs.messagesShown()[0], "'1e' não é um valor de ponto flutuante válido");
    EXPECT_DOUBLE_EQ(field("NRVALOR").asFloat(), 5);
}

TEST_F(BoundEdit, AKeystrokeTheDatasetCannotEditForIsDiscarded) {
    // The dataset is asked before the key changes the text, so an Abort here leaves the box as it
    // was, without an onChange or a message.
    ds.beforeEdit = [](DataSet&) { Abort(); };
    edit->userTypeText("x");
    EXPECT_EQ(edit->text(), "um");
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(scripted.dialogs.messagesShown().empty());
    field("NMTEXTO").setReadOnly(true);
    // The handler is taken away so that the read-only field alone has to keep the dataset out of
    // edit.
    ds.beforeEdit = nullptr;
    edit->userTypeText("x");
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(BoundEdit, TextSetByCodeWhileBrowsingOnlyChangesWhatIsShown) {
    edit->setText("outro");
    EXPECT_EQ(changes, 1);
    // Leaving the box writes nothing here, because the dataset is not editing.
    other->userClick();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(field("NMTEXTO").asString(), "um");
    ds.edit();  // the record is shown again
    EXPECT_EQ(edit->text(), "um");
    edit->setText("novo");  // while editing the text goes into the field at the post
    ds.post();
    EXPECT_EQ(field("NMTEXTO").asString(), "novo");
}

TEST_F(BoundEdit, EscapeShowsTheFieldAgain) {
    edit->userSelectAll();
    edit->userTypeText("xyz");
    // Character 27 is Escape: it drops the typed text and shows the field's value again.
    edit->userTypeChar(27);
    EXPECT_EQ(edit->text(), "um");
    // The typing had opened an edit, but with the text restored the post finds nothing changed.
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(BoundEdit, ALabelShowsTheDisplayText) {
    auto* label = make<DBText>(form, nullptr, "dbtTexto");
    field("NMTEXTO").onGetText = [](const Field& f, std::string& t, bool display) {
        // The display flag tells the two uses apart: a label asks for the display text and gets
        // brackets, while text meant for editing comes without them.
        t = display ? "[" + f.asString() + "]" : f.asString();
    };
    label->setDataSource(&source);
    label->setDataField("NMTEXTO");
    EXPECT_EQ(label->text(), "[um]");
    ds.next();
    EXPECT_EQ(label->text(), "[dois]");
}

}  // namespace
}  // namespace vcl
