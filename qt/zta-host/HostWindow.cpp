/*
 * Builds the main window around an MDI area and ties the vcl application to Qt: the widget set
 * mirrors forms as subwindows, and the dialogs object serves both the application and the host.
 * openScreen runs the package, whose form becomes a subwindow; activating one makes mergeMenus
 * swap its menus into the bar. Teardown depends on order: menus off, forms deleted, dialogs
 * unregistered, and only then the members destroyed, the package loader after the widget set.
 */
#include "HostWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <host/HostDisplay.h>
#include <db/Database.h>
#include <host/Settings.h>
#include <host/forms/DBDateEditPlus.h>
#include <qtws/Conversions.h>
#include <qtws/FormPeer.h>
#include <qtws/MenuPeer.h>
#include <vcl/Application.h>
#include <vcl/Form.h>

#include "DateEditPeer.h"
#include "Glyphs.h"

namespace qthost {

// Initialisation follows the declaration order in the header, so widgets_ exists when dialogs_
// takes it. The main window owns mdi_ once it is the central widget and deletes it after the
// members are gone.
HostWindow::HostWindow(std::filesystem::path package)
    : package_(std::move(package)), mdi_(new QMdiArea), dialogs_(this, widgets_) {
    setWindowTitle(QStringLiteral("ZTA - Gestão Empresarial"));
    vcl::application().setTitle("ZTA - Gestão Empresarial");
    setCentralWidget(mdi_);
    mdi_->setBackground(QColor(0xAB, 0xAB, 0xAB));
    // A child lying partly outside the area can be scrolled to.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    widgets_.setMdiArea(mdi_);
    findIconTheme();
    widgets_.setGlyphProvider(glyphFor);
    widgets_.addPeer<host::TDBDateEditPlus, DateEditPeer>();
    vcl::application().setDialogs(&dialogs_);
    host::setHostDisplay(&dialogs_);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    file->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    QMenu* quality = menuBar()->addMenu(QStringLiteral("&Qualidade"));
    quality->addAction(QStringLiteral("&Parâmetros do Controle de Qualidade"), this, &HostWindow::openScreen);
    QMenu* windows = menuBar()->addMenu(QStringLiteral("&Janela"));
    windows->addAction(QStringLiteral("&Cascata"), mdi_, &QMdiArea::cascadeSubWindows);
    windows->addAction(QStringLiteral("&Lado a lado"), mdi_, &QMdiArea::tileSubWindows);
    // mergeMenus inserts before this action, so it is set before the activation signal is
    // connected.
    windowMenu_ = windows->menuAction();
    connect(mdi_, &QMdiArea::subWindowActivated, this, &HostWindow::mergeMenus);
    const host::Settings& settings = host::hostSettings();
    // Permanent fields: the status tips of menus and buttons pass over them without wiping them.
    for (const auto& [name, text] :
         {std::pair{"statusBranch", "Filial " + qtws::toQString(settings.branch)},
          std::pair{"statusServer",
                    QString("Servidor %1:%2").arg(qtws::toQString(settings.serverHost)).arg(settings.serverPort)},
          std::pair{"statusDatabase", "Banco " + qtws::toQString(db::describe(settings.database))}}) {
        auto* field = new QLabel(text);
        field->setObjectName(name);
        statusBar()->addPermanentWidget(field);
    }
    resize(1100, 760);
}

// Forms go first, while the dialogs are still registered for code that runs as they are deleted.
// Both pointers are cleared before dialogs_ itself is destroyed.
HostWindow::~HostWindow() {
    freeForms();
    host::setHostDisplay(nullptr);
    vcl::application().setDialogs(nullptr);
}

// Runs as a slot, and Qt does not support exceptions passing through its event loop, so a failed
// load or IniProc ends in a message here.
void HostWindow::openScreen() {
    try {
        host::Package& package = packages_.load(package_);
        package.IniProc();
    } catch (const std::exception& error) {
        dialogs_.showError(error.what());
    }
}

void HostWindow::mergeMenus(QMdiSubWindow* active) {
    // A QPointer turns null when its action was deleted along with its form; such entries are
    // skipped.
    for (const QPointer<QAction>& action : merged_)
        if (action) menuBar()->removeAction(action);
    merged_.clear();
    const vcl::Form* form = active ? widgets_.formOfWindow(active) : nullptr;
    auto* peer = dynamic_cast<qtws::FormPeer*>(widgets_.peerOf(form));
    if (!peer || !peer->menu()) return;
    // Rebuilt menus take the place of the old ones while the screen stays active.
    peer->menu()->onRebuilt = [this, active] {
        // The callback stays on the menu after another screen is activated; without this test a
        // rebuild in the background would put the wrong menus in the bar.
        if (mdi_->activeSubWindow() == active) mergeMenus(active);
    };
    // Inserting each before the same anchor keeps their order: A and B give Arquivo, Qualidade, A,
    // B, Janela.
    for (QAction* action : peer->menuActions()) {
        merged_.append(action);
        menuBar()->insertAction(windowMenu_, action);
    }
}

// Asks the visible forms one after another and stops at the first that refuses; those closed
// before it stay closed.
void HostWindow::closeEvent(QCloseEvent* event) {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (vcl::Form* form = widgets_.formOfWindow(sub); form && form->visible() && !form->userClose()) {
            event->ignore();  // the screen stays open, and so does the host
            return;
        }
    mergeMenus(nullptr);
    event->accept();
}

void HostWindow::freeForms() {
    mergeMenus(nullptr);
    // Collected first, so that no form is deleted while components() is being walked.
    std::vector<vcl::Form*> forms;
    for (vcl::Component* component : vcl::application().components())
        if (auto* form = dynamic_cast<vcl::Form*>(component)) forms.push_back(form);
    for (vcl::Form* form : forms) delete form;
    // Carries out pending deleteLater calls now, while the packages are still loaded; at exit the
    // event loop has already ended and would not do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qthost
