// Closing with a change not saved, through each way the window offers: the question comes up as a
// real message box, Não keeps the window and the change, Sim closes and saves nothing.
#include <functional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "HostedScreen.h"
#include "ModalHelper.h"

namespace {

// Runs one scenario for each way of closing. A fresh screen gets one check box clicked, the close
// is tried with Não and then again with Sim, and the stored flag is compared with the value read
// before the click. The answer has to be set up before the close, because the handler acts on the
// message box that the close brings up. What the box said comes back through a string owned by the
// test, and that string shows whether the question was asked.
std::string storedCostSharing(HostedScreen& s) {
    std::string value;
    s.database() << "SELECT IDRATEIACUSTO FROM CONTROLECQ WHERE CDFILIAL = '0001'", soci::into(value);
    return value;
}

// Answers the next message box with the button of that text, noting what the box said.
void answerNext(const QString& button, QString& text) {
    // The button text is copied into the handler but the caller's string is held by reference, so
    // that string must still exist when the box comes up.
    onNextModal([button, &text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "not a message box";
        text = box->text();
        // Texts are compared with their mnemonic mark, so "&Não" matches and "Não" would not.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "the box has no button " << button.toStdString();
        // Closing the box here lets the blocked close call return, so a missing button is a
        // reported failure and not a hang.
        box->close();
    });
}

// The user opens "Arquivo" on the menu bar and clicks "Sair".
void chooseSair(HostedScreen& s) {
    QMenuBar* bar = s.host().menuBar();
    // value(0) gives a null action on an empty bar, which the next check catches.
    QAction* file = bar->actions().value(0);
    ASSERT_TRUE(file && file->menu() && file->text() == "&Arquivo");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    // The click below is aimed with the popup's own layout, so the popup must be on the screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* quit = menu->actions().value(0);
    ASSERT_TRUE(quit && quit->text() == "&Sair");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(quit).center());
}

TEST(QtScreen, ClosingWithAnUnsavedTickAsksAndOnlySimDiscardsIt) {
    struct Case {
        const char* how;
        std::function<void(HostedScreen&)> close;
        // True where the main window goes together with the screen, false where it stays open
        // without it.
        bool hostCloses;
    };
    for (const Case& c : {
             Case{"main window's X", [](HostedScreen& s) { s.host().windowHandle()->close(); }, true},
             // A screen minimised is still open.
             Case{"main window's X, the screen minimised",
                  [](HostedScreen& s) {
                      s.host().mdiArea()->subWindowList().front()->showMinimized();
                      s.host().windowHandle()->close();
                  },
                  true},
             Case{"Arquivo > Sair", chooseSair, true},
             Case{"screen's X", [](HostedScreen& s) { s.host().mdiArea()->subWindowList().front()->close(); }, false},
             Case{"toolbar's Fechar", [](HostedScreen& s) { QTest::mouseClick(s.widget("sbtFechar"), Qt::LeftButton); },
                  false},
         }) {
        SCOPED_TRACE(c.how);
        HostedScreen s;
        const std::string stored = storedCostSharing(s);
        auto* box = s.widgetAs<QCheckBox>("dbcRateiaCusto");
        const Qt::CheckState before = box->checkState();
        // Six pixels in and halfway down hits the tick square; the centre of a wide box could lie
        // past its caption.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        const Qt::CheckState ticked = box->checkState();
        ASSERT_NE(ticked, before);

        QString asked;
        answerNext("&Não", asked);
        c.close(s);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.toStdString(), "Existem alterações não gravadas. Deseja fechar e descartá-las?");
        EXPECT_TRUE(s.host().isVisible());
        ASSERT_EQ(s.host().mdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(box->checkState(), ticked);
        EXPECT_TRUE(s.widget("sbtConfirmar")->isEnabled());

        // Emptied so that a text found after the second close proves the question was asked again.
        asked.clear();
        answerNext("&Sim", asked);
        c.close(s);
        // Closed windows are deleted later, and processEvents does not promise to run such
        // deletions, so they are sent here before the window list is read. The check box pointer
        // is not to be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(asked.isEmpty());
        EXPECT_TRUE(s.host().mdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(s.host().isVisible(), !c.hostCloses);
        EXPECT_EQ(storedCostSharing(s), stored);
    }
}

}  // namespace
