// Saving from the window: a box ticked and confirmed in the Qt widgets is read back from the database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "HostedScreen.h"

namespace {

// Takes a branch whose flag is null, ticks its box and confirms, then reads the flag back from the
// database. The click is placed on the tick square near the left edge, as the middle of a wide box
// may miss it. The test also follows the confirm button and the branch field, which swap their
// enabled states while the record is edited.
void clickCheckBox(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

std::string savedFlag(HostedScreen& s, const std::string& field, const std::string& branch) {
    // SOCI throws on a null fetched without an indicator. The "<null>" text keeps a null apart
    // from an empty string.
    soci::indicator indicator = soci::i_ok;
    std::string value;
    s.database() << "SELECT " + field + " FROM CONTROLECQ WHERE CDFILIAL = :b", soci::use(branch),
        soci::into(value, indicator);
    return indicator == soci::i_null ? "<null>" : value;
}

TEST(QtScreen, AnUndeterminedBoxTickedAndConfirmedIsSavedInTheDatabase) {
    HostedScreen s;
    QTest::mouseClick(s.widget("medFilial"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(s.widgetAs<QLineEdit>("edtFilial")->text(), "Filial Curitiba");
    // The test needs a null to start from; with "S" or "N" stored, the box would not be partly
    // checked.
    ASSERT_EQ(savedFlag(s, "IDAUDITANA", "0003"), "<null>");
    EXPECT_EQ(s.widgetAs<QCheckBox>("dbcAuditAna")->checkState(), Qt::PartiallyChecked) << "a null flag";

    // From the partly checked state a single click goes to checked.
    clickCheckBox(s.widget("dbcAuditAna"));
    EXPECT_EQ(s.widgetAs<QCheckBox>("dbcAuditAna")->checkState(), Qt::Checked);
    EXPECT_TRUE(s.widget("sbtConfirmar")->isEnabled());
    EXPECT_FALSE(s.widget("medFilial")->isEnabled()) << "the branch panel is locked while the record is edited";

    QTest::mouseClick(s.widget("sbtConfirmar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(savedFlag(s, "IDAUDITANA", "0003"), "S");
    EXPECT_FALSE(s.widget("sbtConfirmar")->isEnabled());
    EXPECT_TRUE(s.widget("medFilial")->isEnabled());
}

}  // namespace
