// Keys, clicks and focus given to the Qt widgets reach the model, and the widgets show what the
// model then holds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include "qtws/TabRows.h"

#include "SampleForm.h"
#include "qtws/PageControlPeer.h"

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

TEST(QtInput, KeysGoThroughTheEditMaskAndTheWidgetShowsTheModelText) {
    MirroredForm m;
    auto* line = m.widget<QLineEdit>(m.form->medCode);
    ASSERT_EQ(focused(), line) << "the first control in tab order has the focus";
    QTest::keyClicks(focused(), "ab-1cd9");
    EXPECT_EQ(m.form->medCode->text(), "AB1C");
    EXPECT_EQ(line->text(), "AB1C");
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::keyClick(focused(), Qt::Key_Left);  // the model's caret moves back over the "1"
    QTest::keyClicks(focused(), "z");
    EXPECT_EQ(m.form->medCode->text(), "ABZ1");
    EXPECT_EQ(line->text(), "ABZ1");
}

TEST(QtInput, TabMovesTheModelFocusAndTheQtFocusFollows) {
    MirroredForm m;
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(m.form->activeControl(), m.form->edtName);
    EXPECT_EQ(focused(), m.widgets.widgetOf(m.form->edtName));
    QTest::keyClick(focused(), Qt::Key_Tab);  // leaves the panel for the page control
    EXPECT_EQ(m.form->events, (std::vector<std::string>{"panTop.enter", "medCode.enter", "medCode.exit",
                                                        "edtName.enter", "edtName.exit", "panTop.exit"}));
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(m.form->activeControl(), m.form->edtName);
    EXPECT_EQ(focused(), m.widgets.widgetOf(m.form->edtName));
}

TEST(QtInput, AnExitHandlerThatKeepsTheFocusKeepsTheQtFocus) {
    MirroredForm m;
    m.form->medCode->onExit = [&](vcl::Component*) {
        if (m.form->medCode->text().empty()) m.form->medCode->setFocus();
    };
    QTest::mouseClick(m.widgets.widgetOf(m.form->edtName), Qt::LeftButton);
    EXPECT_EQ(m.form->activeControl(), m.form->medCode);
    EXPECT_EQ(focused(), m.widgets.widgetOf(m.form->medCode));
    QTest::keyClicks(focused(), "x");
    QTest::mouseClick(m.widgets.widgetOf(m.form->edtName), Qt::LeftButton);
    EXPECT_EQ(focused(), m.widgets.widgetOf(m.form->edtName));
}

TEST(QtInput, ClicksStepTheCheckBoxThroughTheModelStates) {
    MirroredForm m;
    auto* box = m.widget<QCheckBox>(m.form->chkFlag);
    const Qt::CheckState expected[] = {Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked};
    for (Qt::CheckState state : expected) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_EQ(box->checkState(), state);
    }
    EXPECT_EQ(m.form->chkFlag->state(), vcl::CheckBoxState::Unchecked);
    EXPECT_EQ(m.form->activeControl(), m.form->chkFlag);
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    m.form->chkFlag->setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
}

TEST(QtInput, ATabClickAsksThePageControlWhichMayRefuse) {
    MirroredForm m;
    auto* peer = dynamic_cast<qtws::PageControlPeer*>(m.widgets.peerOf(m.form->pages));
    ASSERT_NE(peer, nullptr);
    qtws::TabRows* tabs = peer->tabRows();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Segunda");
    bool allow = false;
    m.form->pages->onChanging = [&](vcl::Component*, bool& allowChange) { allowChange = allow; };
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(m.form->pages->activePage(), m.form->tshFirst);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(m.widgets.widgetOf(m.form->chkFlag)->isVisible());
    allow = true;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(m.form->pages->activePage(), m.form->tshSecond);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(m.widgets.widgetOf(m.form->chkFlag)->isVisible());
    EXPECT_TRUE(m.widgets.widgetOf(m.form->edtSecond)->isVisible());
}

}  // namespace
