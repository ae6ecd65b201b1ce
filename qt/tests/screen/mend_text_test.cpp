// A person mends one letter of a text on the screen with the mouse and the caret keys, and the
// database keeps what the box shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <vcl/PageControl.h>
#include <qtws/PageControlPeer.h>
#include <qtws/TabRows.h>

#include "HostedScreen.h"
#include "LinePoint.h"

namespace {

// Loads a branch by typing its number, turns to the page with the e-mail box and edits the text
// there with a click, a selection and caret keys. Keys for the branch go to whatever widget has
// the focus, so the click before them and the Tab after them matter. After the confirm, the column
// is read from the database and compared with the box.
QWidget* focused() { return QApplication::focusWidget(); }

std::string savedText(HostedScreen& s, const std::string& field, const std::string& branch) {
    std::string value;
    // The column name is joined into the statement, as only values can be bound; the branch is
    // bound.
    s.database() << "SELECT " + field + " FROM CONTROLECQ WHERE CDFILIAL = :b", soci::use(branch), soci::into(value);
    return value;
}

TEST(QtScreen, ALetterMendedInAnEmailBoxIsSavedAsShown) {
    HostedScreen s;
    QTest::mouseClick(s.widget("medFilial"), Qt::LeftButton);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "2");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto& tab = static_cast<vcl::TabSheet&>(s.control("tshReanalise"));
    auto* pages = dynamic_cast<qtws::PageControlPeer*>(s.host().widgets().peerOf(tab.pageControl()));
    ASSERT_NE(pages, nullptr);
    // The e-mail box is on this page, so the page must be in front before the box can be clicked.
    QTest::mouseClick(pages->tabRows(), Qt::LeftButton, {}, pages->tabRows()->tabRect(tab.pageIndex()).center());
    QCoreApplication::processEvents();

    auto* emails = s.widgetAs<QLineEdit>("dbeEmails");
    ASSERT_EQ(emails->text(), "laboratorio.campinas@exemplo.com.br");
    // "laboratorio." has 12 characters, so position 12 is just after the dot.
    QTest::mouseClick(emails, Qt::LeftButton, {}, pointOf(emails, 12));  // before "campinas"
    ASSERT_EQ(focused(), emails);
    // One letter is selected, so typing "C" replaces it and leaves the length unchanged.
    QTest::keyClick(emails, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(emails->selectedText(), "c");
    QTest::keyClicks(emails, "C");
    QTest::keyClick(emails, Qt::Key_End);
    QTest::keyClick(emails, Qt::Key_Left, Qt::ControlModifier);  // before "br"
    // Removes the dot before "br", and the hyphen then goes in at the same place.
    QTest::keyClick(emails, Qt::Key_Backspace);
    QTest::keyClicks(emails, "-");
    EXPECT_EQ(emails->text(), "laboratorio.Campinas@exemplo.com-br");
    ASSERT_TRUE(s.widget("sbtConfirmar")->isEnabled());

    QTest::mouseClick(s.widget("sbtConfirmar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(savedText(s, "DSEMAILAVISO", "0002"), emails->text().toStdString());
    // Checked again because the save might have reloaded the box with another text.
    EXPECT_EQ(emails->text(), "laboratorio.Campinas@exemplo.com-br");
}

}  // namespace
