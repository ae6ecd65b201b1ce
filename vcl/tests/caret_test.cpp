/*
 * Drives an edit box as a user would, by clicks, drags, keys and the clipboard, and checks the
 * text, caret and selection that result. A table of cases covers single editing rules: each one
 * starts from a given text, mask and limit, runs a few user actions and compares the final state.
 * The separate tests after it cover what the table cannot express, such as focus, read-only mode,
 * the clipboard and handlers that interfere with typing. All of them share one form with two
 * edits, the second one being there to take the focus away.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Fixture.h"

namespace vcl {
namespace {

using test::make;

// The order of the members matters: the dialog service is in place before the form is built, and
// the form must exist before the initialisers of the two edits use it.
struct CaretForm : ::testing::Test {
    test::WithScriptedDialogs scripted;
    Form form;
    Edit* other = make<Edit>(form, nullptr, "other");
    Edit* edit = make<Edit>(form, nullptr, "edit");
    int changes = 0;

    CaretForm() {
        edit->onChange = [this](Component*) { ++changes; };
        form.show();
    }
    // The edit holding the text, entered by a click with the caret at the end.
    void start(const char* text, const char* mask = "", int maxLength = 0) {
        // Mask and limit go in before the text, so the text is set under the same rules as the
        // typing that follows.
        edit->setEditMask(mask);
        edit->setMaxLength(maxLength);
        edit->setText(text);
        edit->userClick();
        // Reset last, so that no change event fired during the setup is counted.
        changes = 0;
    }
};

// An empty mask means no mask and a maxLength of 0 means no limit. The last three fields describe
// the edit after the actions have run.
struct CaretCase {
    const char* name;
    const char* mask;
    int maxLength;
    const char* before;
    std::function<void(Edit&)> hands;
    const char* after;
    int selStart;
    int selLength;
};

class CaretEditing : public CaretForm, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretEditing, KeysAndPointerActAtTheCaret) {
    const CaretCase& c = GetParam();
    start(c.before, c.mask, c.maxLength);
    c.hands(*edit);
    EXPECT_EQ(edit->text(), c.after);
    EXPECT_EQ(edit->selStart(), c.selStart);
    EXPECT_EQ(edit->selLength(), c.selLength);
}

// The moves run one after the other, with Shift held for all of them or for none.
void keys(Edit& e, std::initializer_list<CaretMove> moves, bool shift = false) {
    for (CaretMove m : moves) e.userMoveCaret(m, shift);
}

// Each case's name becomes part of its test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Edit, CaretEditing,
    ::testing::Values(
        CaretCase{"ClickMendsOneLetter", "", 0, "qualidade@exmplo.com.br",
                  [](Edit& e) {
                      // Position 12 lies between "x" and "m" of "exmplo"; the typed letter goes in
                      // there and the caret ends behind it, at 13.
                      e.userClickAt(12);
                      e.userTypeText("e");
                  },
                  "qualidade@exemplo.com.br", 13, 0},
        CaretCase{"LeftThenTypeInserts", "", 0, "abcd",
                  [](Edit& e) {
                      keys(e, {CaretMove::Left, CaretMove::Left});
                      e.userTypeText("x");
                  },
                  "abxcd", 3, 0},
        CaretCase{"HomeThenType", "", 0, "bc",
                  [](Edit& e) {
                      keys(e, {CaretMove::Home});
                      e.userTypeText("a");
                  },
                  "abc", 1, 0},
        CaretCase{"MovesStopAtTheEnds", "", 0, "ab",
                  [](Edit& e) { keys(e, {CaretMove::Right, CaretMove::Home, CaretMove::Left}); }, "ab", 0, 0},
        CaretCase{"ShiftLeftSelectsAndTypingReplaces", "", 0, "abcd",
                  [](Edit& e) {
                      // From the end at 4, two shifted moves select "cd" (2 to 4); the typed
                      // letter takes its place and leaves the caret at 3.
                      keys(e, {CaretMove::Left, CaretMove::Left}, true);
                      e.userTypeText("x");
                  },
                  "abx", 3, 0},
        CaretCase{"LeftWithoutShiftCollapsesToTheSelectionsStart", "", 0, "abcd",
                  [](Edit& e) {
                      e.userSelectAll();
                      // With 0 to 4 selected, Left goes to the selection's start at 0, not one
                      // place left of its end, which would be 3.
                      keys(e, {CaretMove::Left});
                  },
                  "abcd", 0, 0},
        CaretCase{"CtrlLeftGoesByWords", "", 0, "um dois-tres",
                  [](Edit& e) { keys(e, {CaretMove::WordLeft, CaretMove::WordLeft}); }, "um dois-tres", 3, 0},
        CaretCase{"CtrlRightGoesToTheNextWord", "", 0, "um dois-tres",
                  [](Edit& e) { keys(e, {CaretMove::Home, CaretMove::WordRight, CaretMove::WordRight}); },
                  "um dois-tres", 8, 0},
        CaretCase{"ShiftCtrlLeftSelectsTheLastWord", "", 0, "um dois",
                  [](Edit& e) { keys(e, {CaretMove::WordLeft}, true); }, "um dois", 3, 4},
        CaretCase{"BackspaceDeletesBeforeTheCaret", "", 0, "abcd",
                  [](Edit& e) {
                      e.userClickAt(2);
                      // Character 8 is the backspace; at position 2 it removes "b" and the caret
                      // steps back to 1.
                      e.userTypeChar(8);
                  },
                  "acd", 1, 0},
        CaretCase{"DeleteDeletesAfterTheCaret", "", 0, "abcd",
                  [](Edit& e) {
                      e.userClickAt(1);
                      e.userDelete();
                  },
                  "acd", 1, 0},
        CaretCase{"DeleteDeletesTheSelection", "", 0, "abcd",
                  [](Edit& e) {
                      e.userClickAt(1);
                      e.userDragTo(3);
                      e.userDelete();
                  },
                  "ad", 1, 0},
        CaretCase{"DragSelectsBackwards", "", 0, "abcd",
                  [](Edit& e) {
                      e.userClickAt(3);
                      // The drag ends left of where it began, yet selStart is the lower end, 1,
                      // and the length stays positive.
                      e.userDragTo(1);
                  },
                  "abcd", 1, 2},
        CaretCase{"ShiftClickExtends", "", 0, "abcdef",
                  [](Edit& e) {
                      e.userClickAt(1);
                      e.userClickAt(4, true);
                  },
                  "abcdef", 1, 3},
        CaretCase{"DoubleClickSelectsTheWord", "", 0, "qualidade@exemplo.com.br",
                  [](Edit& e) { e.userSelectWordAt(12); }, "qualidade@exemplo.com.br", 10, 7},
        CaretCase{"ClickBeyondTheTextGoesToTheEnd", "", 0, "ab", [](Edit& e) { e.userClickAt(40); }, "ab", 2, 0},
        CaretCase{"LimitRefusesAnInsertButNotAReplace", "", 3, "abc",
                  [](Edit& e) {
                      e.userClickAt(1);
                      // The box is full at three characters, so "x" is refused and the caret stays
                      // at 1. The drag then selects "b", and "y" may replace it because the length
                      // does not grow.
                      e.userTypeText("x");
                      e.userDragTo(2);
                      e.userTypeText("y");
                  },
                  "ayc", 2, 0},
        CaretCase{"FullMaskedBoxTakesAReplaceButNoInsert", ">aaaa;0; ", 4, "0001",
                  [](Edit& e) {
                      keys(e, {CaretMove::Home});
                      // All four slots are taken, so "c" is refused. Once Shift+Right has selected
                      // the first "0", "b" replaces it, and the mask turns it into "B".
                      e.userTypeText("c");
                      keys(e, {CaretMove::Right}, true);
                      e.userTypeText("b");
                  },
                  "B001", 1, 0},
        CaretCase{"MaskCountsTheSlotsBeforeMaxLength", "999;0; ", 5, "12",
                  [](Edit& e) {
                      keys(e, {CaretMove::Home});
                      // The "3" fills the last of the mask's three slots, giving "312". The "4" is
                      // refused although maxLength would allow five characters.
                      e.userTypeText("34");
                  },
                  "312", 1, 0},
        CaretCase{"MaskSlotAtTheCaretRefusesALetter", "9999;0; ", 0, "1234",
                  [](Edit& e) {
                      e.userClickAt(2);
                      e.userTypeText("x");
                  },
                  "1234", 2, 0},
        CaretCase{"FullMaskRefusesAtTheEnd", "999;0; ", 0, "123", [](Edit& e) { e.userTypeText("4"); }, "123", 3,
                  0},
        CaretCase{"MaskedBackspaceInTheMiddle", ">aaaa;0; ", 4, "AB12",
                  [](Edit& e) {
                      e.userClickAt(2);
                      // Removes "B" and leaves "A12" with the caret at 1; the "c" then goes in
                      // there as a capital, giving "AC12".
                      e.userTypeChar(8);
                      e.userTypeText("c");
                  },
                  "AC12", 2, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CaretForm, ClickAtAPositionFocusesWithoutSelectingAll) {
    edit->setText("0001");
    // Moves the focus away first, so that the click is what enters the edit.
    other->setFocus();
    edit->userClickAt(2);
    ASSERT_TRUE(edit->focused());
    EXPECT_EQ(edit->selStart(), 2);
    EXPECT_EQ(edit->selLength(), 0);
    // Had entering selected the whole text, typing would leave just "2"; instead the digit is
    // inserted at 2, between "00" and "01".
    edit->userTypeText("2");
    EXPECT_EQ(edit->text(), "00201");
}

TEST_F(CaretForm, TextSetByCodePutsTheCaretAtTheEnd) {
    start("abc");
    // Takes the caret away from the end, so the 4 expected below can only come from setting the
    // text.
    edit->userClickAt(1);
    edit->setText("wxyz");
    EXPECT_EQ(edit->selStart(), 4);
    EXPECT_EQ(edit->selLength(), 0);
}

TEST_F(CaretForm, ReadOnlyEditMovesAndSelectsButNeverChanges) {
    start("0001");
    edit->setReadOnly(true);
    edit->userClickAt(1);
    // Selects the second character, a "0". Selecting and copying still work on a read-only edit,
    // while typing, backspace, delete, cut and paste leave text and selection alone.
    edit->userMoveCaret(CaretMove::Right, true);
    edit->userTypeText("x\b");
    edit->userDelete();
    edit->userCut();
    edit->userPaste();
    EXPECT_EQ(edit->text(), "0001");
    EXPECT_EQ(edit->selText(), "0");
    EXPECT_EQ(changes, 0);
    edit->userCopy();
    EXPECT_EQ(application().clipboard().text(), "0");
}

TEST_F(CaretForm, CutAndPasteMoveAWord) {
    start("um dois tres");
    // Position 4 is inside "dois". The word is cut without its neighbouring spaces, which is why
    // two of them remain in "um  tres".
    edit->userSelectWordAt(4);
    edit->userCut();
    EXPECT_EQ(edit->text(), "um  tres");
    EXPECT_EQ(application().clipboard().text(), "dois");
    edit->userMoveCaret(CaretMove::Home);
    edit->userPaste();
    EXPECT_EQ(edit->text(), "doisum  tres");
    EXPECT_EQ(edit->selStart(), 4);
}

TEST_F(CaretForm, PasteIsTypedThroughKeyPressTheMaskAndTheLimit) {
    start("", ">aaaa;0; ", 4);
    std::u32string seen;
    edit->onKeyPress = [&seen](Component*, char32_t& key) {
        // Recorded before the key is judged, so the list also holds characters that the mask or
        // the full box turns away later.
        seen += key;
        // Setting the key to 0 drops that character without ending the paste.
        if (key == 'z') key = 0;
    };
    application().clipboard().setText("a-z1b2c");
    edit->userPaste();
    EXPECT_EQ(seen, U"a-z1b2c");
    // The "-" fails the mask and "z" is dropped by the handler; "a", "1", "b" and "2" fill the
    // four slots, and "c" finds no room.
    EXPECT_EQ(edit->text(), "A1B2");
}

TEST_F(CaretForm, OnChangeCuttingTheTextKeepsTheCaretInside) {
    start("abc");
    edit->userClickAt(1);
    // The handler shortens the text in the middle of the typing. The caret would stand at 2 after
    // "axbc", which is beyond the end of "z".
    edit->onChange = [this](Component*) { edit->setText("z"); };
    edit->userTypeText("x");
    EXPECT_EQ(edit->text(), "z");
    EXPECT_LE(edit->selStart(), 1);
}

TEST_F(CaretForm, AnEditOutOfFocusHidesItsSelectionAndKeepsIt) {
    start("abcdef");
    edit->userSelectAll();
    EXPECT_TRUE(edit->selectionShown());
    other->userClick();
    EXPECT_FALSE(edit->selectionShown());
    EXPECT_EQ(edit->selLength(), 6) << "kept meanwhile";
    // The selection was hidden but not lost, so it shows again without the edit getting the focus
    // back.
    edit->setHideSelection(false);
    EXPECT_TRUE(edit->selectionShown());
}

}  // namespace
}  // namespace vcl
