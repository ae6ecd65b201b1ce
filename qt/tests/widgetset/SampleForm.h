/*
 * Builds a form in the model and shows it through Qt widgets, so that a test can act on one side
 * and check the other. The form lays out its controls and records focus changes as text in a list.
 * The fixture installs scripted dialogs, creates the form, mirrors it and then shows it, in that
 * order. Tests reach the model through the form pointer and the matching Qt widget through a typed
 * lookup. Teardown deletes the form first and lets Qt finish its pending deletions before the
 * dialogs are withdrawn.
 */
#pragma once
// A small form with one control of each kind, and the widget set mirroring it in a window.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include <vcl/Application.h>
#include <vcl/CheckBox.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/GroupBox.h>
#include <vcl/Label.h>
#include <vcl/Menu.h>
#include <vcl/PageControl.h>
#include <vcl/Panel.h>
#include <vcl/testing/ScriptedDialogs.h>

#include "qtws/FormPeer.h"
#include "qtws/WidgetSet.h"

struct SampleForm : vcl::Form {
    vcl::Panel* panTop = new vcl::Panel(this);
    vcl::Label* lblCode = new vcl::Label(this);
    vcl::Edit* medCode = new vcl::Edit(this);
    vcl::Edit* edtName = new vcl::Edit(this);
    vcl::PageControl* pages = new vcl::PageControl(this);
    vcl::TabSheet* tshFirst = new vcl::TabSheet(this);
    vcl::TabSheet* tshSecond = new vcl::TabSheet(this);
    vcl::CheckBox* chkFlag = new vcl::CheckBox(this);
    vcl::Edit* edtSecond = new vcl::Edit(this);
    vcl::GroupBox* grbFrame = new vcl::GroupBox(this);
    vcl::Panel* panInside = new vcl::Panel(this);
    vcl::MainMenu* menu = new vcl::MainMenu(this);
    vcl::MenuItem* mnuFile = new vcl::MenuItem(this);
    vcl::MenuItem* mnuRun = new vcl::MenuItem(this);
    std::vector<std::string> events;

    explicit SampleForm(vcl::Component* owner) : vcl::Form(owner) {
        setCaption("Amostra");
        setBounds({10, 10, 400, 300});
        panTop->setParent(this);
        panTop->setAlign(vcl::Align::Top);
        panTop->setHeight(40);
        lblCode->setParent(panTop);
        lblCode->setBounds({8, 12, 40, 13});
        lblCode->setCaption("Código");
        medCode->setParent(panTop);
        medCode->setBounds({50, 9, 44, 21});
        // The mask turns letters into capitals and takes up to four characters, so a test can tell
        // masked input from plain: a pasted "x-9yz" ends as "X9YZ".
        medCode->setEditMask(">aaaa;0; ");
        medCode->setMaxLength(4);
        edtName->setParent(panTop);
        edtName->setBounds({100, 9, 200, 21});
        pages->setParent(this);
        pages->setAlign(vcl::Align::Client);
        tshFirst->setPageControl(pages);
        tshFirst->setCaption("Primeira");
        tshSecond->setPageControl(pages);
        tshSecond->setCaption("Segunda");
        chkFlag->setParent(tshFirst);
        chkFlag->setBounds({8, 8, 150, 17});
        chkFlag->setCaption("Marcado");
        chkFlag->setAllowGrayed(true);
        edtSecond->setParent(tshSecond);
        edtSecond->setBounds({8, 8, 100, 21});
        grbFrame->setParent(tshSecond);
        grbFrame->setBounds({8, 40, 200, 100});
        grbFrame->setCaption("Grupo");
        panInside->setParent(grbFrame);
        panInside->setAlign(vcl::Align::Client);
        menu->items().add(mnuFile);
        mnuFile->setCaption("Arquivo");
        mnuFile->add(mnuRun);
        mnuRun->setCaption("Executar");
        setMenu(menu);
        auto trace = [this](const char* what) {
            // Entries read as the sender's name, a dot and the event, such as "medCode.enter", so
            // a control needs its name before it is first entered.
            return [this, what](vcl::Component* sender) { events.push_back(sender->name() + "." + what); };
        };
        medCode->setName("medCode");
        edtName->setName("edtName");
        panTop->setName("panTop");
        chkFlag->setName("chkFlag");
        for (vcl::WinControl* c : std::initializer_list<vcl::WinControl*>{medCode, edtName, panTop}) {
            c->onEnter = trace("enter");
            c->onExit = trace("exit");
        }
    }
};

// The form mirrored in a top-level window that is shown and active.
template <class F = SampleForm>
struct Mirrored {
    // Members are destroyed in reverse order, so the dialogs outlive the widget set.
    vcl::ScriptedDialogs dialogs;
    qtws::WidgetSet widgets;
    F* form;

    Mirrored() {
        vcl::application().setDialogs(&dialogs);
        form = vcl::application().createForm<F>();
        widgets.mirror(*form, nullptr);
        form->show();
        QWidget* window = widgets.windowOf(form);
        window->activateWindow();
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window);
    }
    ~Mirrored() {
        delete form;
        // Qt puts off deleteLater until an event loop runs. Sending those events here removes the
        // widgets now, so none of them lasts into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vcl::application().setDialogs(nullptr);
    }
    template <class W>
    W* widget(const vcl::Control* control) const {
        // The result is null when the control's widget is not a W.
        return qobject_cast<W*>(widgets.widgetOf(control));
    }
};

using MirroredForm = Mirrored<>;
