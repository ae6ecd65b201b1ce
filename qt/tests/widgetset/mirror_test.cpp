// Changes made by code in the model show in the Qt widgets; the window and the menu follow the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "../TabCaptions.h"
#include "SampleForm.h"
#include "qtws/PageControlPeer.h"
#include "qtws/TabRows.h"

namespace {

TEST(QtMirror, PropertiesSetByCodeShowInTheWidgets) {
    MirroredForm m;
    auto* name = m.widget<QLineEdit>(m.form->edtName);
    m.form->edtName->setText("Matriz");
    m.form->edtName->setColor(vcl::clInfoBk);
    m.form->edtName->setBounds({120, 9, 150, 21});
    m.form->lblCode->setFont({"MS Sans Serif", 11, true});
    m.form->edtName->setHint("Nome");
    m.form->edtName->setShowHint(true);
    EXPECT_EQ(name->text(), "Matriz");
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(name->geometry(), QRect(120, 9, 150, 21));
    EXPECT_EQ(name->toolTip(), "Nome");
    EXPECT_TRUE(m.widget<QLabel>(m.form->lblCode)->font().bold());
    m.form->panTop->setEnabled(false);
    EXPECT_FALSE(name->isEnabled()) << "a disabled container disables what it holds";
    m.form->edtName->setVisible(false);
    EXPECT_FALSE(name->isVisible());
}

TEST(QtMirror, ChildrenAlignedInAGroupStayInsideItsFrameAndBelowItsCaption) {
    MirroredForm m;
    const vcl::Bounds inside = m.form->panInside->bounds();
    const int caption = QFontMetrics(m.widgets.widgetOf(m.form->grbFrame)->font()).height();
    EXPECT_GE(inside.top, caption);
    EXPECT_GT(inside.left, 0);
    EXPECT_LE(inside.left + inside.width, 200 - inside.left);
    EXPECT_LE(inside.top + inside.height, 100 - inside.left);
}

TEST(QtMirror, TabsAndLabelsFollowAFontPassedDownFromTheForm) {
    MirroredForm m;
    m.form->setFont({"MS Sans Serif", 18, true});
    auto* pages = dynamic_cast<qtws::PageControlPeer*>(m.widgets.peerOf(m.form->pages));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->tabRows()->font().bold());
    expectWholeCaptions(*pages->tabRows());
    EXPECT_EQ(m.form->tshFirst->top(), pages->tabRows()->height() + 2) << "the pages start below the taller tabs";
    QWidget* label = m.widgets.widgetOf(m.form->lblCode);
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance("Código"));
}

TEST(QtMirror, TheWindowShowsTheFormAndClosingAsksTheForm) {
    MirroredForm m;
    QWidget* window = m.widgets.windowOf(m.form);
    EXPECT_EQ(window->windowTitle(), "Amostra");
    EXPECT_TRUE(window->isVisible());
    vcl::CloseAction action = vcl::CloseAction::None;
    m.form->onClose = [&](vcl::Component*, vcl::CloseAction& a) { a = action; };
    window->close();
    EXPECT_TRUE(window->isVisible()) << "the form's close event kept it open";
    action = vcl::CloseAction::Hide;
    window->close();
    EXPECT_FALSE(m.form->visible());
    EXPECT_FALSE(window->isVisible());
}

TEST(QtMirror, MenuActionsFollowTheItemsAndRunTheirClicks) {
    MirroredForm m;
    int runs = 0;
    m.form->mnuRun->onClick = [&](vcl::Component*) { ++runs; };
    auto* peer = dynamic_cast<qtws::FormPeer*>(m.widgets.peerOf(m.form));
    const QList<QAction*> bar = peer->menuActions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "Arquivo");
    QAction* run = bar[0]->menu()->actions().value(0);
    ASSERT_NE(run, nullptr);
    run->trigger();
    EXPECT_EQ(runs, 1);
    m.form->mnuRun->setEnabled(false);
    EXPECT_FALSE(run->isEnabled());
    m.form->mnuRun->setCaption("Rodar");
    EXPECT_EQ(run->text(), "Rodar");
}

TEST(QtMirror, AnMdiChildIsASubWindowOfTheFormsBoundsAndTheUsersResizeIsTheForms) {
    vcl::ScriptedDialogs dialogs;
    vcl::application().setDialogs(&dialogs);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    qtws::WidgetSet widgets;
    widgets.setMdiArea(&area);
    auto* form = vcl::application().createForm<SampleForm>();
    form->setFormStyle(vcl::FormStyle::MDIChild);
    widgets.mirror(*form, nullptr);
    form->show();

    auto* sub = qobject_cast<QMdiSubWindow*>(widgets.windowOf(form));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), QRect(10, 10, 400, 300));
    const QSize client = widgets.widgetOf(form)->size();
    EXPECT_EQ(form->clientRect(), (vcl::Bounds{0, 0, client.width(), client.height()}))
        << "the model lays out inside the frame Qt draws";
    EXPECT_EQ(form->panTop->width(), client.width());

    sub->resize(500, 320);
    EXPECT_EQ(form->bounds(), (vcl::Bounds{10, 10, 500, 320}));
    EXPECT_EQ(form->panTop->width(), widgets.widgetOf(form)->width());

    form->setWindowState(vcl::WindowState::Maximized);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(form->width(), area.viewport()->width()) << "maximised, the form is as wide as the area";
    EXPECT_EQ(form->panTop->width(), widgets.widgetOf(form)->width());
    sub->showNormal();
    EXPECT_EQ(form->windowState(), vcl::WindowState::Normal) << "the user's restore button";
    EXPECT_EQ(form->bounds(), (vcl::Bounds{10, 10, 500, 320}));
    delete form;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vcl::application().setDialogs(nullptr);
}

}  // namespace
