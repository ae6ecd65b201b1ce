/*
 * Checks the fields of a dataset: how they convert between text, numbers and dates, when they
 * refuse a value, and whom they tell about a write. The fixture keeps one unposted new row open,
 * so the tests can write to the text, number and date fields directly. Values go in and come out
 * through the typed accessors, or through the text handlers when these are set. A refused write
 * throws and leaves the stored value as it was.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/DatabaseError.h"

namespace vcl {
namespace {

using wire::FieldType;

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.setName("cdsTeste");
        ds.addStringField("NMTEXTO", 4);
        ds.addFloatField("NRVALOR");
        ds.addDateTimeField("DTHRVALOR");
        ds.open();
        // Puts the dataset in insert state, without which each write to a field would be refused.
        ds.append();
    }
    ClientDataSet ds;
    Field& text() { return ds.fieldByName("NMTEXTO"); }
    Field& number() { return ds.fieldByName("NRVALOR"); }
    Field& date() { return ds.fieldByName("DTHRVALOR"); }
};

TEST_F(FieldTest, TextIsCutToItsSizeInCharactersAndNullStaysApartFromEmpty) {
    EXPECT_TRUE(text().isNull());
    text().setAsString("");
    EXPECT_FALSE(text().isNull());
    EXPECT_EQ(text().asString(), "");
    // Six characters are cut to the field's 4. The limit counts characters, not bytes: "Ação"
    // takes 6 bytes in UTF-8.
    text().setAsString("Ação é");
    EXPECT_EQ(text().asString(), "Ação");
    text().clear();
    EXPECT_TRUE(text().isNull());
    // Null reads as the same text as an empty string, so only isNull() can tell them apart.
    EXPECT_EQ(text().asString(), "");
}

TEST_F(FieldTest, ConversionsBetweenTextNumberAndDateTime) {
    struct Case {
        const char* field;
        const char* input;
        const char* asString;
    };
    // Numbers accept spaces around them and a decimal comma, but are written with a point:
    // "-2,5e1" is -2.5 times 10, so "-25". A date without a time shows none, and a time given
    // without seconds shows ":00".
    const Case cases[] = {
        {"NRVALOR", "120", "120"},
        {"NRVALOR", " 1,5 ", "1.5"},
        {"NRVALOR", "0.1", "0.1"},
        {"NRVALOR", "+5", "5"},  // a sign the box lets the user type
        {"NRVALOR", "-2,5e1", "-25"},
        {"NRVALOR", "", ""},  // empty text is null for a number
        {"DTHRVALOR", "18/12/2026", "18/12/2026"},
        {"DTHRVALOR", "18/12/2026 09:48", "18/12/2026 09:48:00"},
        {"DTHRVALOR", "2026-12-18T09:48:45.000", "18/12/2026 09:48:45"},
        {"DTHRVALOR", "", ""},
    };
    for (const auto& c : cases) {
        Field& f = ds.fieldByName(c.field);
        f.setAsString(c.input);
        EXPECT_EQ(f.asString(), c.asString) << c.field << " <- \"" << c.input << "\"";
        EXPECT_EQ(f.isNull(), std::string(c.input).empty()) << c.input;
    }
    // The sum is 0.30000000000000004 as a double, so the text must be rounded to hide the error.
    number().setAsFloat(0.1 + 0.2);
    EXPECT_EQ(number().asString(), "0.3");
    // Dates read as days counted from 30/12/1899: the next day is 1 and noon adds a half, giving
    // 1.5.
    date().setAsDateTime(wire::DateTime::fromParts(1899, 12, 31, 12));
    EXPECT_DOUBLE_EQ(date().asFloat(), 1.5);
    text().setAsFloat(12);
    EXPECT_EQ(text().asString(), "12");
    EXPECT_DOUBLE_EQ(text().asFloat(), 12);
}

TEST_F(FieldTest, TextAFieldCannotReadIsRefusedAndTheValueKept) {
    number().setAsFloat(5);
    EXPECT_THROW(number().setAsString("abc"), EConvertError);
    EXPECT_THROW(date().setAsString("31/02/2026"), EConvertError);
    // The year-first form is accepted with a time after "T", as in the test above, but not as a
    // date alone.
    EXPECT_THROW(date().setAsString("2026-12-18"), EConvertError);
    EXPECT_DOUBLE_EQ(number().asFloat(), 5);
    text().setAsString("x");
    // A text field stores "x" without complaint, so the error comes only when it is read as a
    // number.
    EXPECT_THROW((void)text().asFloat(), EConvertError);
}

TEST_F(FieldTest, GetTextAndSetTextHandlersServeTextButNotAsString) {
    std::vector<bool> flags;
    // displayText is false when text() asks and true when displayText() asks. The handler can call
    // asString() because that reads the stored value without coming back here.
    text().onGetText = [&](const Field& f, std::string& t, bool displayText) {
        flags.push_back(displayText);
        t = f.asString() == "CANA" ? "Conclusão de Análise" : "";
    };
    text().onSetText = [](Field& f, const std::string& t) { f.setAsString(t == "c" ? "CANA" : ""); };
    text().setText("c");
    EXPECT_EQ(text().asString(), "CANA");
    EXPECT_EQ(text().text(), "Conclusão de Análise");
    EXPECT_EQ(text().displayText(), "Conclusão de Análise");
    // Exactly two entries: the calls to asString() added none.
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    text().setText("x");
    EXPECT_EQ(text().asString(), "");
    // The handler wrote an empty string for the unknown "x", which is a value and not null.
    EXPECT_FALSE(text().isNull());
}

TEST_F(FieldTest, WritingOutsideEditOrInsertOrIntoAReadOnlyFieldIsRefused) {
    text().setAsString("AB");
    ds.post();
    try {
        text().setAsString("CD");
        FAIL() << "expected an error";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "cdsTeste: O conjunto de dados não está em modo de edição ou inserção");
    }
    ds.edit();
    // The dataset is in edit state here, so the refusal can come only from the field itself.
    number().setReadOnly(true);
    EXPECT_THROW(number().setAsFloat(1), EDatabaseError);
    EXPECT_EQ(text().asString(), "AB");
    EXPECT_TRUE(number().isNull());
}

TEST_F(FieldTest, AWriteNotifiesTheDataSourceWithTheField) {
    DataSource source;
    std::vector<std::string> changed;
    source.onDataChange = [&](Component*, Field* f) { changed.push_back(f ? f->fieldName() : "record"); };
    // The handler is already set at this point and the list is compared whole, so attaching to the
    // open dataset must not add a "record" entry.
    source.setDataSet(&ds);
    text().setAsString("A");
    number().clear();
    EXPECT_EQ(changed, (std::vector<std::string>{"NMTEXTO", "NRVALOR"}));
}

TEST(FieldDefaults, LabelAndWidthFollowNameAndType) {
    ClientDataSet ds;
    Field& code = ds.addStringField("CDSETOR", 4);
    Field& when = ds.addDateTimeField("DTHR");
    EXPECT_EQ(code.displayLabel(), "CDSETOR");
    EXPECT_EQ(code.displayWidth(), 4);
    EXPECT_EQ(when.displayWidth(), 18);
    code.setDisplayLabel("Setor");
    EXPECT_EQ(code.displayLabel(), "Setor");
    // Differs from "CDSETOR" only in case, which makes it a duplicate.
    EXPECT_THROW(ds.addFloatField("cdsetor"), EDatabaseError);
    // Compares addresses: the lookup gives the very field that addStringField returned, and the
    // new label does not affect it.
    EXPECT_EQ(&ds.fieldByName("cdSetor"), &code);
    EXPECT_THROW(ds.fieldByName("NADA"), EDatabaseError);
}

}  // namespace
}  // namespace vcl
