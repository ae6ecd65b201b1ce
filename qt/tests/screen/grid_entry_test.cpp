// A row entered in a permission grid through the Qt window, as a user enters it: the ellipsis
// buttons open the host's search windows, the drop-down offers the authorisation types, confirm
// saves the row through the server.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <QTimer>

#include <qtdialogs/SearchWindow.h>
#include <qtws/GridPeer.h>
#include <qtws/PageControlPeer.h>
#include <qtws/TabRows.h>
#include <vcl/PageControl.h>
#include <vcl/data/DBGrid.h>

#include "HostedScreen.h"
#include "ModalHelper.h"

namespace {

// Chooses, in the search window that comes up next, the row whose first column holds the code.
void chooseInNextSearch(const QString& code) {
    onNextModal([code](QWidget* modal) {
        auto* window = dynamic_cast<qtdialogs::SearchWindow*>(modal);
        if (!window) {
            ADD_FAILURE() << "no search window but " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        for (int row = 0; row < window->table()->rowCount(); ++row)
            if (window->table()->item(row, 0)->text() == code) window->table()->selectRow(row);
        window->accept();
    });
}

TEST(QtScreenGrid, AnAuthorisationEnteredWithSearchesAndTheDropDownIsSaved) {
    HostedScreen s;
    auto& sheet = static_cast<vcl::TabSheet&>(s.control("tshPermissao"));
    auto* pages = dynamic_cast<qtws::PageControlPeer*>(s.host().widgets().peerOf(sheet.pageControl()));
    QTest::mouseClick(pages->tabRows(), Qt::LeftButton, {}, pages->tabRows()->tabRect(sheet.pageIndex()).center());
    auto* grid = dynamic_cast<qtws::GridPeer*>(s.host().widgets().peerOf(&s.control("dbgPermissao")));
    ASSERT_NE(grid, nullptr);

    QTest::mouseClick(s.widget("sbtIncluir"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid->ellipsisButton()->isVisible());
    chooseInNextSearch("01");
    QTest::mouseClick(grid->ellipsisButton(), Qt::LeftButton);
    QTest::keyClick(grid->widget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid->ellipsisButton()->isVisible());
    chooseInNextSearch("0002");
    QTest::mouseClick(grid->ellipsisButton(), Qt::LeftButton);
    QTest::keyClick(grid->widget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QTimer::singleShot(0, [] {
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->actions().size(), 5);
        list->actions().value(0)->trigger();  // "Conclusão de Análise"
        list->close();
    });
    ASSERT_TRUE(grid->pickButton()->isVisible());
    QTest::mouseClick(grid->pickButton(), Qt::LeftButton);
    EXPECT_EQ(grid->editor()->text(), "Conclusão de Análise");

    QTest::mouseClick(s.widget("sbtConfirmar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    int saved = 0;
    s.database()
        << "SELECT COUNT(*) FROM AUTGRUPOP WHERE CDGRUPOPER = '01' AND CDSETOR = '0002' AND IDAUTGRUPOP = 'CANA'",
        soci::into(saved);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(grid->grid()->cellText(grid->grid()->dataSet()->recNo(), 0), "Administradores")
        << "the group cell shows the group's description";
}

}  // namespace
