/*
 * Types into an edit as a user does and checks the text that remains, the keys OnKeyPress saw and
 * how often OnChange ran. A typed character first needs the focus, then passes OnKeyPress, then
 * the mask and the length limit, and only a real change of the text raises OnChange. Text set by
 * code skips OnKeyPress and MaxLength but not the mask. The last tests check the mask parser by
 * itself.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "vcl/Exceptions.h"

namespace vcl {
namespace {

using test::make;

struct EditForm : ::testing::Test {
    test::WithScriptedDialogs scripted;
    Form form;
    Edit* other = make<Edit>(form, nullptr, "other");
    Edit* edit = make<Edit>(form, nullptr, "edit");
    // Counts changes made by code too, so tests that prepare a text with setText reset it to 0
    // afterwards.
    int changes = 0;
    std::u32string keysSeen;

    // Showing the form focuses the first control, which is `other`; `edit` starts without the
    // focus.
    EditForm() {
        edit->onChange = [this](Component*) { ++changes; };
        form.show();
    }
    void watchKeys() {
        edit->onKeyPress = [this](Component*, char32_t& key) { keysSeen += key; };
    }
};

// A maxLength of 0 sets no limit, which leaves the mask's slots as the only one. The changes field
// counts one OnChange for each character accepted or removed.
struct TypingCase {
    const char* mask;
    int maxLength;
    const char* typed;  // UTF-8; \b is Backspace
    const char* text;
    int changes;
};

class Typing : public EditForm, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, MaskAndLengthLimitFilterWhatIsTyped) {
    const TypingCase& c = GetParam();
    // Mask and limit are set while the text is empty, so neither adds to the count of changes.
    edit->setEditMask(c.mask);
    edit->setMaxLength(c.maxLength);
    edit->userTypeText(c.typed);
    EXPECT_EQ(edit->text(), c.text);
    EXPECT_EQ(changes, c.changes);
}

// In "ab1-c2d" the dash is refused, A, B, 1 and C fill the four slots, and the rest finds no room:
// 4 changes. "ab\bc" goes a, ab, a, ac, so Backspace counts as a change as well. In "a\b\bb" the
// second Backspace meets an empty text and counts nothing, which leaves 3. Enter, Escape and Tab
// add no characters.
INSTANTIATE_TEST_SUITE_P(
    Edit, Typing,
    ::testing::Values(TypingCase{">aaaa;0; ", 4, "ab1-c2d", "AB1C", 4},  // letters and digits, upper case, 4 slots
                      TypingCase{">aaaa;0; ", 4, "\xC3\xA7\xC3\xA3", "\xC3\x87\xC3\x83", 2},  // "çã" -> "ÇÃ"
                      TypingCase{"9999;0; ", 0, "12a3 45", "1234", 4},  // digits only, slots limit
                      TypingCase{"999;0; ", 0, "1x23", "123", 3},
                      TypingCase{"999;0; ", 2, "123", "12", 2},  // MaxLength below the slots
                      TypingCase{"", 3, "abcd", "abc", 3},
                      TypingCase{"", 2, "\xC3\xA7\xC3\xA3x", "\xC3\xA7\xC3\xA3", 2},  // lengths count characters
                      TypingCase{"", 0, "ab\bc", "ac", 4}, TypingCase{"", 0, "\b", "", 0},
                      TypingCase{">aaaa;0; ", 4, "a\b\bb", "B", 3}, TypingCase{"", 0, "\r\x1b\t", "", 0}));

TEST_F(EditForm, KeyPressRunsFirstAndMayDiscardOrReplaceTheCharacter) {
    edit->setEditMask("9999;0; ");
    // The key comes by reference: 0 drops it, and another value goes on to the mask in its place.
    // Of "1xo-\r", the 1 is kept, x is dropped, o becomes 0, the mask refuses the dash and Enter
    // adds no text, so "10" takes two changes.
    edit->onKeyPress = [this](Component*, char32_t& key) {
        keysSeen += key;
        if (key == 'x') key = 0;
        if (key == 'o') key = '0';  // turns a letter the mask refuses into a digit
    };
    edit->userTypeText("1xo-\r");
    EXPECT_EQ(keysSeen, U"1xo-\r") << "every key, Enter and refused ones included, passes OnKeyPress";
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(changes, 2);
}

TEST_F(EditForm, KeyPressSeesTheCharacterBeforeTheMaskUpperCasesIt) {
    edit->setEditMask(">aaaa;0; ");
    watchKeys();
    edit->userTypeChar('a');
    EXPECT_EQ(keysSeen, U"a");
    EXPECT_EQ(edit->text(), "A");
}

TEST_F(EditForm, ReadOnlyEditKeepsItsTextButStillRunsKeyPress) {
    edit->setText("0001");
    changes = 0;
    edit->setReadOnly(true);
    watchKeys();
    edit->userTypeText("2\b");
    EXPECT_EQ(edit->text(), "0001");
    EXPECT_EQ(keysSeen, U"2\b");
    EXPECT_EQ(changes, 0);
}

TEST_F(EditForm, SettingTheTextItAlreadyHoldsIsNoChange) {
    edit->setEditMask(">aaaa;0; ");
    edit->setText("ab01");
    edit->setText("AB01");
    // The comparison is made after masking. Only the first call, from "" to "AB01", is a change.
    edit->setText("ab01");  // the mask makes it the same text
    EXPECT_EQ(edit->text(), "AB01");
    EXPECT_EQ(changes, 1);
}

// MaxLength binds typing only, so six characters stay under a limit of 2. Setting a mask applies
// it at once to the text already held: upper case, cut to four slots.
TEST_F(EditForm, CodeTextIsCutToTheMaskButNotToMaxLength) {
    edit->setMaxLength(2);
    edit->setText("abcdef");
    EXPECT_EQ(edit->text(), "abcdef");
    edit->setEditMask(">aaaa;0; ");
    EXPECT_EQ(edit->text(), "ABCD");
}

TEST_F(EditForm, EnteringByTabSelectsAllSoTypingReplaces) {
    edit->setText("0001");
    other->setFocus();
    form.userTab(false);
    ASSERT_TRUE(edit->focused());
    // The first character replaces the selected "0001" and the second is added behind it.
    edit->userTypeText("02");
    EXPECT_EQ(edit->text(), "02");
}

TEST_F(EditForm, EnteringByClickAppendsAtTheEnd) {
    edit->setText("ab");
    other->setFocus();
    // Unlike Tab, a click selects nothing, so the old text survives.
    form.userFocus(*edit);
    edit->userTypeText("c");
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(EditForm, TypingIntoAnUnfocusedEditFocusesItFirst) {
    test::EventLog log;
    log.watchFocus(*other);
    log.watchFocus(*edit);
    other->setFocus();
    // Empties the log so that it holds only the move caused by typing.
    log.take();
    edit->userTypeChar('z');
    EXPECT_EQ(log.take(), (std::vector<std::string>{"other.exit", "edit.enter"}));
    EXPECT_EQ(edit->text(), "z");
}

TEST_F(EditForm, NothingIsTypedWhenTheExitCheckKeepsTheFocus) {
    other->setFocus();
    // The handler takes the focus back and aborts, so `edit` never gets it and the character is
    // dropped instead of landing in either box.
    other->onExit = [this](Component*) {
        other->setFocus();
        Abort();
    };
    edit->userTypeChar('z');
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(other->focused());
}

TEST_F(EditForm, SelectAllAndDeleteClearsTheText) {
    edit->setText("0001");
    changes = 0;
    edit->userSelectAll();
    edit->userDelete();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(changes, 1);
    edit->userDelete();
    EXPECT_EQ(changes, 1) << "nothing selected, nothing deleted";
}

// OnChange runs after the text is stored; its exception goes to the dialogs and does not undo the
// character.
TEST_F(EditForm, ExceptionInOnChangeIsShownAndTheTextStays) {
    edit->onChange = [](Component*) { throw Exception("inválido"); };
    edit->userTypeChar('7');
    EXPECT_EQ(edit->text(), "7");
    EXPECT_EQ(scripted.dialogs.messagesShown(), std::vector<std::string>{"inválido"});
}

// The second part of a mask says whether literals are saved with the text. Only 0 is accepted
// here; 1 and x are refused.
TEST(EditMask, RefusesMasksItCannotKeep) {
    EXPECT_THROW(EditMask("99/99;1;_"), EInvalidOperation);
    EXPECT_THROW(EditMask("999;x; "), EInvalidOperation);
    EXPECT_NO_THROW(EditMask("99/99;0;_"));
    Form form;
    auto* edit = make<Edit>(form, nullptr, "edt");
    EXPECT_THROW(edit->setEditMask("99/99;1;_"), EInvalidOperation);
    EXPECT_EQ(edit->editMask(), "") << "a refused mask changes nothing";
}

TEST(EditMask, LiteralsAreNotStoredAndBlankIsKept) {
    const EditMask mask("99/99;0;_");
    // Five characters of pattern, but the slash is a literal and takes no slot.
    EXPECT_EQ(mask.slotCount(), 4u);
    EXPECT_EQ(mask.blank(), U'_');
    EXPECT_EQ(EditMask(">aaaa;0; ").blank(), U' ');
}

}  // namespace
}  // namespace vcl
