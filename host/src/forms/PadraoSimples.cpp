// The base form's components, their layout and the routing of their events to the handlers.
#include "host/forms/PadraoSimples.h"

#include "vcl/Label.h"
#include "vcl/Menu.h"
#include "vcl/Panel.h"
#include "vcl/data/DBText.h"
#include "vcl/data/DataSource.h"

namespace host {

namespace {

// Creates a component owned by the form, which frees it, so the raw pointers kept in the form's
// members must not be deleted. The name matters beyond display: the destructor finds the data
// source by it, and glyphNameFor chooses toolbar icons by it.
template <class T>
T* named(vcl::Component* owner, const char* name) {
    auto* component = new T(owner);
    component->setName(name);
    return component;
}

// A 21 x 21 flat toolbar button at the left position, with its hint; the command buttons start
// disabled and follow the toolbar rules.
TButtonFlat* toolButton(vcl::Form* form, vcl::Panel* panel, const char* name, const char* hint, int left,
                        bool enabled) {
    // Owner and parent differ: the form owns the button, while the panel is where it is shown.
    auto* button = named<TButtonFlat>(form, name);
    button->setParent(panel);
    button->setBounds({left, 4, 21, 21});
    button->setHint(hint);
    button->setShowHint(true);
    button->setNumGlyphs(2);
    button->setEnabled(enabled);
    return button;
}

// The form owns the item, whatever its depth in the menu; the parent item only gives it its place.
vcl::MenuItem* menuItem(vcl::Form* form, vcl::MenuItem& parent, const char* name, const char* caption, bool enabled) {
    auto* item = named<vcl::MenuItem>(form, name);
    item->setCaption(caption);
    item->setEnabled(enabled);
    parent.add(item);
    return item;
}

}  // namespace

// Builds the whole form in code: toolbar, menu, data source and messages first, then the event
// routing, which needs the buttons and items to exist. Commands start disabled except help and
// close, which are usable without data.
TfrmPadraoSimples::TfrmPadraoSimples(vcl::Component* owner) : vcl::Form(owner) {
    setFormStyle(vcl::FormStyle::MDIChild);
    setBounds({0, 0, 600, 400});

    panMenu = named<vcl::Panel>(this, "panMenu");
    panMenu->setParent(this);
    panMenu->setAlign(vcl::Align::Top);
    panMenu->setHeight(28);
    // Command buttons stand 25 apart, 21 of width and 4 of gap: 4, 29, 54 and on to 179. Help and
    // close are set off by wider gaps, and the name text starts at 274, clear of the close button
    // that ends at 264.
    sbtConfirmar = toolButton(this, panMenu, "sbtConfirmar", "Confirmar", 4, false);
    sbtCancelar = toolButton(this, panMenu, "sbtCancelar", "Cancelar", 29, false);
    sbtIncluir = toolButton(this, panMenu, "sbtIncluir", "Incluir", 54, false);
    sbtAlterar = toolButton(this, panMenu, "sbtAlterar", "Alterar", 79, false);
    sbtExcluir = toolButton(this, panMenu, "sbtExcluir", "Excluir", 104, false);
    sbtProcurar = toolButton(this, panMenu, "sbtProcurar", "Procurar", 129, false);
    sbtVerificar = toolButton(this, panMenu, "sbtVerificar", "Atualizar", 154, false);
    sbtImprimir = toolButton(this, panMenu, "sbtImprimir", "Imprimir", 179, false);
    sbtAjuda = toolButton(this, panMenu, "sbtAjuda", "Ajuda", 210, true);
    sbtFechar = toolButton(this, panMenu, "sbtFechar", "Fechar", 243, true);
    dbtNome = named<vcl::DBText>(this, "dbtNome");
    dbtNome->setParent(panMenu);
    dbtNome->setBounds({274, 8, 250, 13});
    lblCodTela = named<vcl::Label>(this, "lblCodTela");
    lblCodTela->setParent(panMenu);
    lblCodTela->setAlign(vcl::Align::Right);
    lblCodTela->setWidth(53);

    mnuMenu = named<vcl::MainMenu>(this, "mnuMenu");
    setMenu(mnuMenu);
    // The two top-level menus are enabled from the start so that they can be opened; their entries
    // begin disabled like the matching buttons.
    mnuOperacao = menuItem(this, mnuMenu->items(), "mnuOperacao", "Operação", true);
    mnuListagem = menuItem(this, *mnuOperacao, "mnuListagem", "Listagem", false);
    mnuConfigImpressora = menuItem(this, *mnuOperacao, "mnuConfigImpressora", "Configurar Impressora", false);
    mnuManutencao = menuItem(this, mnuMenu->items(), "mnuManutencao", "Manutenção", true);
    mnuIncluir = menuItem(this, *mnuManutencao, "mnuIncluir", "Incluir", false);
    mnuAlterar = menuItem(this, *mnuManutencao, "mnuAlterar", "Alterar", false);
    mnuExcluir = menuItem(this, *mnuManutencao, "mnuExcluir", "Excluir", false);
    mnuProcurar = menuItem(this, *mnuManutencao, "mnuProcurar", "Procurar", false);
    mnuVerificar = menuItem(this, *mnuManutencao, "mnuVerificar", "Atualizar", false);
    mnuCancelar = menuItem(this, *mnuManutencao, "mnuCancelar", "Cancelar", false);
    mnuConfirmar = menuItem(this, *mnuManutencao, "mnuConfirmar", "Confirmar", false);

    dtsPadrao = named<vcl::DataSource>(this, "dtsPadrao");
    msgPadrao = named<TMessages>(this, "msgPadrao");
    msgMensagensPadroes = named<TMessages>(this, "msgMensagensPadroes");
    msgMensagensPadroes->setLines({"Canc|Deseja cancelar as alterações?", "Excl|Confirma a exclusão do registro?"});

    // The closures capture the form itself, so they must not be called once it is gone; the
    // destructor detaches the one that closing datasets could still trigger.
    onCreate = [this](vcl::Component* sender) { FormCreate(sender); };
    onCloseQuery = [this](vcl::Component* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    onClose = [this](vcl::Component* sender, vcl::CloseAction& action) { FormClose(sender, action); };
    dtsPadrao->onStateChange = [this](vcl::Component* sender) { dtsPadraoStateChange(sender); };

    using Handler = void (TfrmPadraoSimples::*)(vcl::Component*);
    // Gives a button and its menu item the same handler, so both ways to a command behave alike;
    // the sender tells which one was used. A call through a member pointer still dispatches
    // virtually, so a handler declared virtual runs a derived form's override.
    const auto route = [this](Handler handler, vcl::Control* button, vcl::MenuItem* item) {
        const auto run = [this, handler](vcl::Component* sender) { (this->*handler)(sender); };
        button->onClick = run;
        // Help and close have no menu item and pass null here.
        if (item) item->onClick = run;
    };
    route(&TfrmPadraoSimples::sbtIncluirClick, sbtIncluir, mnuIncluir);
    route(&TfrmPadraoSimples::sbtAlterarClick, sbtAlterar, mnuAlterar);
    route(&TfrmPadraoSimples::sbtExcluirClick, sbtExcluir, mnuExcluir);
    route(&TfrmPadraoSimples::sbtProcurarClick, sbtProcurar, mnuProcurar);
    route(&TfrmPadraoSimples::sbtVerificarClick, sbtVerificar, mnuVerificar);
    route(&TfrmPadraoSimples::sbtCancelarClick, sbtCancelar, mnuCancelar);
    route(&TfrmPadraoSimples::sbtConfirmarClick, sbtConfirmar, mnuConfirmar);
    // Printing is the one pair whose names differ: the button sbtImprimir goes with the menu item
    // mnuListagem.
    route(&TfrmPadraoSimples::sbtImprimirClick, sbtImprimir, mnuListagem);
    route(&TfrmPadraoSimples::sbtAjudaClick, sbtAjuda, nullptr);
    route(&TfrmPadraoSimples::sbtFecharClick, sbtFechar, nullptr);
}

// The data source is looked up by name instead of through the dtsPadrao member, because that
// pointer would dangle if a derived destructor had already freed the components; the lookup then
// finds nothing and the step is skipped.
TfrmPadraoSimples::~TfrmPadraoSimples() {
    // Datasets closing as the components go must not reach the handlers of a form half gone. A
    // derived form may have freed the components in its own destructor already.
    if (auto* source = find<vcl::DataSource>("dtsPadrao")) source->onStateChange = nullptr;
    // Done here, after the state event is detached and while this class's members still exist.
    // Once this destructor has finished, anything a dying component called back into would find
    // them destroyed.
    destroyComponents();
}

}  // namespace host
