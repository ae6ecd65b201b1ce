// A person's hands on the line edits: clicks, drags, double clicks, the caret keys and the
// clipboard reach the model's caret and selection, and the widgets show what the model holds.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>

#include "LinePoint.h"
#include "SampleForm.h"

namespace {

// The order of the members matters: the mirrored form is built first, because the two pointers
// after it are read from it.
struct ShownEdit {
    MirroredForm m;
    vcl::Edit* edit = m.form->edtName;
    QLineEdit* line = m.widget<QLineEdit>(m.form->edtName);

    explicit ShownEdit(const char* text) { edit->setText(text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(line, key, modifiers); }
    // The widget shows the model's text, caret and selection.
    void expectMirrored() const {
        EXPECT_EQ(line->text().toStdString(), edit->text());
        EXPECT_EQ(line->cursorPosition(), edit->lineEditor().caret());
        EXPECT_EQ(line->selectedText().toStdString(), edit->selText());
    }
};

TEST(QtCaret, AClickPutsTheCaretUnderThePointerAndALetterIsMendedThere) {
    ShownEdit s("qualidade@exmplo.com.br");
    // Position 12 lies between "qualidade@ex" and "mplo", so the missing "e" goes in there and
    // makes "exemplo".
    QTest::mouseClick(s.line, Qt::LeftButton, {}, pointOf(s.line, 12));
    ASSERT_EQ(s.m.form->activeControl(), s.edit);
    EXPECT_EQ(s.edit->selStart(), 12);
    QTest::keyClicks(s.line, "e");
    EXPECT_EQ(s.edit->text(), "qualidade@exemplo.com.br");
    s.expectMirrored();
}

TEST(QtCaret, CaretKeysMoveAndSelectInTheModel) {
    ShownEdit s("um dois tres");
    QTest::mouseClick(s.line, Qt::LeftButton, {}, pointOf(s.line, 12));
    // From the start, Ctrl+Right goes to 3, before "dois", and with Shift on to 8, which selects
    // "dois " with its space. Typing "x" over it leaves "um xtres"; the deletions then take the
    // "s" at the end and the "u" at the start.
    s.key(Qt::Key_Home);
    s.key(Qt::Key_Right, Qt::ControlModifier);
    s.key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.edit->selText(), "dois ");
    s.expectMirrored();
    QTest::keyClicks(s.line, "x");
    s.key(Qt::Key_End);
    s.key(Qt::Key_Left, Qt::ShiftModifier);
    s.key(Qt::Key_Delete);
    s.key(Qt::Key_Home);
    s.key(Qt::Key_Delete);
    EXPECT_EQ(s.edit->text(), "m xtre");
    s.expectMirrored();
}

TEST(QtCaret, ADragAndADoubleClickSelect) {
    ShownEdit s("qualidade@exemplo.com.br");
    const QPoint from = pointOf(s.line, 2);
    const QPoint to = pointOf(s.line, 6);
    const QPoint inWord = pointOf(s.line, 13);
    QTest::mousePress(s.line, Qt::LeftButton, {}, from);
    // The move is built by hand so that it carries the held left button, which marks it as a drag.
    // From 2 to 6 it covers the characters "alid".
    QMouseEvent move(QEvent::MouseMove, to, s.line->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.line, &move);
    QTest::mouseRelease(s.line, Qt::LeftButton, {}, to);
    EXPECT_EQ(s.edit->selText(), "alid");
    s.expectMirrored();
    // Position 13 is inside "exemplo", and the selection ends at the "@" and the "." on either
    // side.
    QTest::mouseDClick(s.line, Qt::LeftButton, {}, inWord);
    EXPECT_EQ(s.edit->selText(), "exemplo");
    s.expectMirrored();
}

TEST(QtCaret, CutAndPasteGoThroughTheSystemClipboardAndTheMask) {
    ShownEdit s("ab12");
    QTest::mouseClick(s.line, Qt::LeftButton, {}, pointOf(s.line, 4));
    s.key(Qt::Key_Left, Qt::ShiftModifier);
    s.key(Qt::Key_Left, Qt::ShiftModifier);
    s.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    EXPECT_EQ(s.edit->text(), "ab");
    vcl::Edit* code = s.m.form->medCode;  // ">aaaa;0; ", at most 4
    // Five characters are pasted into a box for four. The mask drops the "-" and raises the
    // letters, so the remaining four fit.
    QGuiApplication::clipboard()->setText("x-9yz");
    auto* codeLine = s.m.widget<QLineEdit>(code);
    QTest::mouseClick(codeLine, Qt::LeftButton);
    QTest::keyClick(codeLine, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(code->text(), "X9YZ");
    EXPECT_EQ(codeLine->text(), "X9YZ");
}

TEST(QtCaret, AReadOnlyBoxSelectsButKeepsItsText) {
    ShownEdit s("0001");
    s.edit->setReadOnly(true);
    QTest::mouseDClick(s.line, Qt::LeftButton, {}, pointOf(s.line, 1));
    // Typing, Backspace and cut would each replace or remove the selected text; in a read-only box
    // both the text and the selection must come through unchanged.
    QTest::keyClicks(s.line, "9");
    s.key(Qt::Key_Backspace);
    s.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(s.edit->text(), "0001");
    EXPECT_EQ(s.edit->selText(), "0001");
    s.expectMirrored();
}

}  // namespace
