// The days-of-notice box of the "Reanálise" page: digits and Backspace only, each of them editing the
// control record, at most three of them, saved with the record.
#include "cli_ZTA07300.h"
#include "harness/ScreenTest.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using namespace zta07300::testing;
using vcl::DataSetState;

namespace {

// Backspace is the one control key the box takes; Enter and Escape serve below as keys it must
// refuse.
constexpr char32_t kBackspace = 8;
constexpr char32_t kEnter = 13;
constexpr char32_t kEscape = 27;

class DaysOfNotice : public ScreenTest {
protected:
    // Gives nullopt both for a branch without a record and for a null field, so a caller cannot
    // tell the two apart. A stored zero comes back as 0.0.
    std::optional<double> storedDays(const std::string& branch) {
        double days = 0;
        soci::indicator indicator{};
        // The indicator has to be there: soci throws when it fetches a null into a plain double
        // without one.
        database() << "SELECT NRDIASAVISO FROM CONTROLECQ WHERE CDFILIAL = :branch", soci::use(branch),
            soci::into(days, indicator);
        if (!database().got_data() || indicator == soci::i_null) return std::nullopt;
        return days;
    }
};

TEST_F(DaysOfNotice, TypedDigitsMakeAWholeNumberOfUpToThreeDigitsThatEscapeKeepsAndConfirmSaves) {
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshReanalise");

    user().fill("dbeDiasAviso", "1-2,0.a5");
    EXPECT_EQ(form.dbeDiasAviso->text(), "120") << "signs, separators, letters and a fourth digit are refused";
    // In a VCL data-bound box Escape normally takes back what was typed. Here the key is dropped
    // before that, so 120 and the open edit both survive.
    user().typeKey("dbeDiasAviso", kEscape);
    EXPECT_EQ(form.dbeDiasAviso->text(), "120");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Edit);

    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), std::vector<std::string>{});
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Browse);
    EXPECT_EQ(storedDays("0001"), 120.0);
}

TEST_F(DaysOfNotice, EachAcceptedKeyEditsTheRecordAndAnyOtherKeyIsDropped) {
    struct Case {
        char32_t key;
        bool accepted;
        const char* shown;  // after the key, in a box showing "5"
    };
    TfrmParamZTA& form = openScreen();
    user().selectPage("tshReanalise");
    // Each key meets a box showing "5": a digit goes behind it, giving "50" or "59", Backspace
    // empties it, and a refused key leaves it alone.
    for (const Case& c :
         {Case{U'0', true, "50"}, Case{U'9', true, "59"}, Case{kBackspace, true, ""}, Case{U'-', false, "5"},
          Case{U'+', false, "5"}, Case{U',', false, "5"}, Case{U'.', false, "5"}, Case{U'e', false, "5"},
          Case{U' ', false, "5"}, Case{kEnter, false, "5"}, Case{kEscape, false, "5"}, Case{3, false, "5"},
          Case{22, false, "5"}, Case{24, false, "5"}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Holds only because each pass ends with a cancel; an edit left open would hide whether
        // the next key opened one.
        ASSERT_EQ(form.cdsControle->state(), DataSetState::Browse);
        user().focus("dbeDiasAviso");
        user().typeKey("dbeDiasAviso", c.key);
        EXPECT_EQ(form.dbeDiasAviso->text(), c.shown);
        // The state is checked besides the text, since a refused key must not leave an edit open
        // with nothing changed in it.
        EXPECT_EQ(form.cdsControle->state(), c.accepted ? DataSetState::Edit : DataSetState::Browse);
        form.cdsControle->cancel();
    }
}

TEST_F(DaysOfNotice, TheFirstDigitOnABranchWithoutControlRecordStartsIt) {
    TfrmParamZTA& form = openScreen();
    // Typing the branch and leaving the box loads it. 0002 has no control record, so the dataset
    // is empty.
    user().fill("medFilial", "0002");
    user().pressTab();
    user().selectPage("tshReanalise");
    ASSERT_TRUE(form.cdsControle->isEmpty());

    // One key, without a click on "sbtIncluir". On an empty dataset the edit becomes an insert,
    // and the confirm below then stores a new record for 0002.
    user().type("dbeDiasAviso", "3");
    EXPECT_EQ(form.cdsControle->state(), DataSetState::Insert);

    user().click("sbtConfirmar");
    EXPECT_EQ(messages(dialogs), std::vector<std::string>{});
    EXPECT_EQ(storedDays("0002"), 3.0);
}

}  // namespace
