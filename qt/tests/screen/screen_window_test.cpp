// The screen in zta-host's window against the real server: what the user types, ticks and
// confirms in the Qt widgets reaches the server and the database, and the widgets show what the
// screen loaded.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QChildEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <host/forms/DBDateEditPlus.h>
#include <qtdialogs/BusyOverlay.h>
#include <qtws/GridPeer.h>
#include <qtws/PageControlPeer.h>
#include <qtws/TabRows.h>
#include <vcl/Application.h>
#include <vcl/Form.h>
#include <vcl/Menu.h>
#include <vcl/PageControl.h>
#include <vcl/data/DBGrid.h>

#include "HostedScreen.h"
#include "ModalHelper.h"

namespace {

// Drives the hosted screen with mouse and keys and checks the widgets, the model behind them and
// the host window around them. Most tests begin with a new hosted screen, act on widgets found by
// their control names, let pending events run and then compare. Where an action opens a modal
// window, its handler or timer is set up first, because the action does not return until that
// window closes. Tests that close a window also flush deferred deletions before they count what is
// left.
QWidget* focused() { return QApplication::focusWidget(); }

// The sheet's model control leads to its page control, and that one's peer to the Qt tab row where
// the click goes. A failed assertion here leaves this function, not the test that called it.
void choosePage(HostedScreen& s, const std::string& sheet) {
    auto& tab = static_cast<vcl::TabSheet&>(s.control(sheet));
    auto* pages = dynamic_cast<qtws::PageControlPeer*>(s.host().widgets().peerOf(tab.pageControl()));
    ASSERT_NE(pages, nullptr);
    QTest::mouseClick(pages->tabRows(), Qt::LeftButton, {}, pages->tabRows()->tabRect(tab.pageIndex()).center());
    QCoreApplication::processEvents();
}

TEST(QtScreen, ABranchTypedAndLeftShowsItsRecordInTheWidgets) {
    HostedScreen s;
    ASSERT_EQ(s.widgetAs<QLineEdit>("edtFilial")->text(), "Matriz - São Paulo") << "the host's branch at opening";

    QTest::mouseClick(s.widget("medFilial"), Qt::LeftButton);
    EXPECT_EQ(s.widgetAs<QLineEdit>("dbeNrDiaMinQua")->text(), "") << "entering the branch field closes the record";
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    // The selected code is replaced by "2", and leaving the field pads it to "0002" and loads that
    // branch.
    QTest::keyClicks(focused(), "2");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCoreApplication::processEvents();

    EXPECT_EQ(s.widgetAs<QLineEdit>("medFilial")->text(), "0002");
    EXPECT_EQ(s.widgetAs<QLineEdit>("edtFilial")->text(), "Filial Campinas");
    EXPECT_EQ(s.widgetAs<QLineEdit>("dbeNrDiaMinQua")->text(), "15");
    EXPECT_EQ(s.widgetAs<QLineEdit>("dbeQuimico")->text(), "02");
    EXPECT_EQ(s.widgetAs<QLineEdit>("dbeNmQuimico")->text(), "Carlos Eduardo Lima");
    EXPECT_EQ(s.widgetAs<QCheckBox>("dbcAuditAna")->checkState(), Qt::Unchecked);
    EXPECT_EQ(s.widgetAs<QCheckBox>("dbcUtSegLibAna")->checkState(), Qt::Checked);
    EXPECT_FALSE(s.widget("edtFilial")->isEnabled()) << "the name box is display only";

    choosePage(s, "tshReanalise");
    EXPECT_EQ(s.widgetAs<QLineEdit>("dbeEmails")->text(), "laboratorio.campinas@exemplo.com.br");
    const auto& lastRun = static_cast<const host::TDBDateEditPlus&>(s.control("depUltConsulta"));
    // An empty weekday would equal an empty tooltip and let the next check pass without proving
    // anything.
    ASSERT_FALSE(lastRun.NomeDia().empty());
    EXPECT_EQ(s.widget("depUltConsulta")->toolTip(), QString::fromStdString(lastRun.NomeDia()))
        << "the date box names the weekday";
}

TEST(QtScreen, PickListsAndEllipsisButtonsShowOnlyWhileInserting) {
    HostedScreen s;
    choosePage(s, "tshPermissao");
    auto* grid = dynamic_cast<qtws::GridPeer*>(s.host().widgets().peerOf(&s.control("dbgPermissao")));
    ASSERT_NE(grid, nullptr);
    // Takes a record number and a column and gives the middle of that cell in the grid widget's
    // coordinates, ready for a click.
    auto cellCentre = [&](int recNo, int column) {
        const vcl::Rect r = grid->grid()->cellRect(recNo, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // The first value is the ellipsis button, the second the drop-down button. Events are run
    // first so that the buttons have settled after a click or key.
    auto buttons = [&] {
        QCoreApplication::processEvents();
        return std::pair{grid->ellipsisButton()->isVisible(), grid->pickButton()->isVisible()};
    };

    // Column 0 is the group, 1 the sector and 2 the authorisation; both kinds of cell are tried on
    // an existing record before inserting.
    QTest::mouseClick(grid->widget(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_EQ(buttons(), std::pair(false, false)) << "browsing: the group column";
    QTest::mouseClick(grid->widget(), Qt::LeftButton, {}, cellCentre(1, 2));
    EXPECT_EQ(buttons(), std::pair(false, false)) << "browsing: the authorisation column";

    QTest::mouseClick(s.widget("sbtIncluir"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The Tab keys below are sent straight to the grid widget, so the model has to hold the grid
    // as active too.
    ASSERT_EQ(s.host().widgets().widgetOf(s.form().activeControl()), grid->widget());
    EXPECT_EQ(buttons(), std::pair(true, false)) << "inserting: the group search";
    QTest::keyClick(grid->widget(), Qt::Key_Tab);
    EXPECT_EQ(buttons(), std::pair(true, false)) << "inserting: the sector search";
    QTest::keyClick(grid->widget(), Qt::Key_Tab);
    EXPECT_EQ(buttons(), std::pair(false, true)) << "inserting: the authorisation drop-down";

    // The cancel asks a question that must be answered from inside. The mnemonic mark is taken out
    // before comparing, so "&Sim" matches as well.
    onNextModal([](QWidget* question) {
        for (auto* button : question->findChildren<QAbstractButton*>())
            if (button->text().remove('&') == "Sim") button->click();
    });
    QTest::mouseClick(s.widget("sbtCancelar"), Qt::LeftButton);
    EXPECT_EQ(buttons(), std::pair(false, false)) << "browsing again after the cancel";
}

TEST(QtScreen, TheWindowShowsTheFramesPlacesFontsColoursHintsAndPages) {
    HostedScreen s;
    const struct {
        const char* name;
        QPoint at;
    } places[] = {{"lblFilial", {9, 16}},  {"medFilial", {50, 13}}, {"btpFilial", {98, 13}}, {"edtFilial", {124, 13}},
                  {"sbtModelo", {210, 4}}, {"sbtAjuda", {243, 4}},  {"sbtFechar", {278, 4}}};
    // pos() is relative to the parent widget, so these are places inside each control's container
    // and not in the window.
    for (const auto& place : places) EXPECT_EQ(s.widget(place.name)->pos(), place.at) << place.name;
    EXPECT_EQ(s.widget("medFilial")->width(), 44);
    EXPECT_EQ(s.widget("edtFilial")->width(), 310);
    EXPECT_EQ(s.widget("sbtModelo")->size(), QSize(21, 21));

    EXPECT_TRUE(s.widget("lblFilial")->font().bold()) << "labels use the bold form font";
    EXPECT_FALSE(s.widget("medFilial")->font().bold()) << "edit boxes the regular one";
    EXPECT_EQ(s.widget("lblFilial")->font().pixelSize(), 11);
    EXPECT_EQ(s.widget("medFilial")->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1)) << "info background";
    EXPECT_EQ(s.widget("edtFilial")->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0)) << "button face";
    EXPECT_FALSE(s.widget("edtFilial")->isEnabled());
    EXPECT_EQ(s.widget("sbtModelo")->toolTip(), "Editar Modelos");
    EXPECT_EQ(s.widget("btpFilial")->toolTip(), "Pesquisar");

    auto& first = static_cast<vcl::TabSheet&>(s.control("tshParametros"));
    auto* pages = dynamic_cast<qtws::PageControlPeer*>(s.host().widgets().peerOf(first.pageControl()));
    ASSERT_NE(pages, nullptr);
    QStringList captions;
    for (int i = 0; i < pages->tabRows()->count(); ++i) captions << pages->tabRows()->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{"Controle de Qualidade", "Análise", "Reanálise", "Permissão por Grupo de Operadores",
                           "Permissão à Relatórios por Grupo de Operadores"}));
    EXPECT_EQ(pages->tabRows()->currentIndex(), 0);
    // Each tab must be at least as wide as its caption in the tab row's own font, or the text
    // would be cut.
    for (int i = 0; i < pages->tabRows()->count(); ++i)
        EXPECT_GE(pages->tabRows()->tabRect(i).width(),
                  QFontMetrics(pages->tabRows()->font()).horizontalAdvance(captions[i]))
            << "a whole caption on its tab: " << captions[i].toStdString();
}

TEST(QtScreen, AFailedServerCallIsShownOnceInAnErrorBox) {
    HostedScreen s;
    // Stopped after the screen has opened, so the call made on turning to the permission page is
    // the one that fails.
    s.stopServer();
    QStringList shown;
    // A repeating timer, since a handler for one modal window would miss a second box, which is
    // what this test looks for.
    QTimer boxes;  // closes every message box, noting what it said
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + ": " + box->text();
            box->close();
        }
    });
    // Must run before the page is chosen: the error box holds up that call, and the timer closes
    // it from within the box's own event loop.
    boxes.start(10);
    choosePage(s, "tshPermissao");
    // At 10 ms a tick this gives the timer about 30 more chances to find another box.
    QTest::qWait(300);  // a second box would come up by now
    ASSERT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown.front().startsWith("ZTA - Gestão Empresarial: ")) << shown.front().toStdString();
    EXPECT_TRUE(shown.front().contains("GetPermissoes")) << shown.front().toStdString();
}

// Notes the caption of each busy animation shown over a window.
struct BusyWatch : QObject {
    QStringList captions;
    // Returns false for each event, so the watched window still handles it as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        // ChildPolished comes when the child is fully built. At ChildAdded its constructor may
        // still be running, and the cast to BusyOverlay would fail.
        if (event->type() == QEvent::ChildPolished)
            if (auto* busy = dynamic_cast<qtdialogs::BusyOverlay*>(static_cast<QChildEvent*>(event)->child()))
                captions << busy->caption();
        return false;
    }
};

TEST(QtScreen, TheBusyAnimationCoversTheScreenWithItsCaptionWhileTheServerWorks) {
    HostedScreen s;
    choosePage(s, "tshReanalise");
    BusyWatch watch;
    // Child events go to the direct parent, so the filter sits on the form's own window, which the
    // animation covers.
    s.host().widgets().windowOf(&s.form())->installEventFilter(&watch);
    QString answer;
    // Closes whatever modal window comes up so that the click can return; the answer stays empty
    // if it was not a message box.
    onNextModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) answer = box->text();
        modal->close();
    });
    QTest::mouseClick(s.widget("btnEnviaEmail"), Qt::LeftButton);
    // The whole list is compared, so a second animation during the same click would fail too.
    EXPECT_EQ(watch.captions, QStringList{"Verificando aviso de vencimento de reanálise..."});
    EXPECT_FALSE(answer.isEmpty()) << "the routine's answer is shown";
    EXPECT_EQ(s.host().dialogs().busyOver(&s.form()), nullptr) << "hidden once the call is over";
}

// Titles from left to right without their mnemonic marks, so that tests can compare plain words.
QStringList menuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions()) titles << action->text().remove('&');
    return titles;
}

TEST(QtScreen, TheScreenIsAChildWindowWhoseMenusJoinTheHostsAndClosingItEndsIt) {
    HostedScreen s;
    QMdiArea* area = s.host().mdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* first = area->subWindowList().front();
    EXPECT_EQ(first->windowTitle(), "Parâmetros do Controle de Qualidade");
    EXPECT_EQ(first->geometry(), QRect(291, 111, 745, 574));
    // "Operação" and "Manutenção" come from the screen and stand between the host's own menus;
    // they are gone again once the screen is closed.
    EXPECT_EQ(menuTitles(s.host().menuBar()),
              (QStringList{"Arquivo", "Qualidade", "Operação", "Manutenção", "Janela"}));

    QAction* include = nullptr;
    // Finds the menu by its title and takes its first item; include stays null if the menu is
    // absent or empty.
    for (QAction* menu : s.host().menuBar()->actions())
        if (menu->menu() && menu->text() == "Manutenção") include = menu->menu()->actions().value(0);
    ASSERT_NE(include, nullptr);
    EXPECT_EQ(include->text(), "Incluir");
    auto* mnuIncluir = s.form().find<vcl::MenuItem>("mnuIncluir");
    ASSERT_NE(mnuIncluir, nullptr);
    // Compared with the model's item and not with a fixed value, so the check holds whichever
    // state the screen has set.
    EXPECT_EQ(include->isEnabled(), mnuIncluir->enabled());

    s.host().openScreen();
    EXPECT_EQ(area->subWindowList().size(), 1) << "a second opening only shows the screen";

    first->close();
    // The closed child window is deleted later; this runs the deletion, after which the pointer
    // first no longer points to a window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(menuTitles(s.host().menuBar()), (QStringList{"Arquivo", "Qualidade", "Janela"}));

    s.host().openScreen();
    ASSERT_EQ(area->subWindowList().size(), 1) << "opening again makes a new screen";
    // The new screen starts on the host's branch, as the first one did.
    EXPECT_EQ(s.widgetAs<QLineEdit>("edtFilial")->text(), "Matriz - São Paulo");
}

TEST(QtScreen, ClosingTheMainWindowClosesTheScreenFirst) {
    HostedScreen s;
    // Counts the forms among the application's components, each successful cast adding one. It is
    // called before and after the close.
    auto forms = [] {
        int count = 0;
        for (vcl::Component* component : vcl::application().components())
            count += dynamic_cast<vcl::Form*>(component) != nullptr;
        return count;
    };
    ASSERT_EQ(forms(), 1);
    // Nothing was changed on the screen, so the close goes through without a question and returns
    // true.
    EXPECT_TRUE(s.host().close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(forms(), 0) << "the screen's close event freed its form";
    // The host object still exists after its window is closed, so its area can be read here.
    EXPECT_TRUE(s.host().mdiArea()->subWindowList().isEmpty());
}

}  // namespace
