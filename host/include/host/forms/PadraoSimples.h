#pragma once
// TfrmPadraoSimples: the host's base form for maintenance screens. It brings the toolbar panMenu
// with its command buttons, the main menu with the maintenance items that run the same commands,
// the base data source dtsPadrao, the message tables and the screen-code label.
//
// Every event goes to a virtual handler named after the component and event (sbtIncluirClick,
// dtsPadraoStateChange, FormCreate ...). A screen derives from this form, overrides the handlers
// it needs and calls the base version where the base behaviour is wanted. The base command
// handlers act on dtsPadrao's dataset and do nothing while dtsPadrao has none.
//
// F2 opens the search of the focused box: it clicks the search button (TBtnPesquisa) whose
// associated control the box is, or the ellipsis button of the focused grid cell, since the flat
// search buttons take no focus.
#include "host/forms/ButtonFlat.h"
#include "host/forms/Messages.h"
#include "vcl/Form.h"

namespace vcl {
class DataSet;
class DataSource;
class DBText;
class Label;
class MainMenu;
class MenuItem;
class Panel;
}  // namespace vcl

namespace host {

class TfrmPadraoSimples : public vcl::Form {
public:
    explicit TfrmPadraoSimples(vcl::Component* owner);
    ~TfrmPadraoSimples() override;

    vcl::Panel* panMenu;
    TButtonFlat* sbtConfirmar;
    TButtonFlat* sbtCancelar;
    TButtonFlat* sbtIncluir;
    TButtonFlat* sbtAlterar;
    TButtonFlat* sbtExcluir;
    TButtonFlat* sbtProcurar;
    TButtonFlat* sbtVerificar;
    TButtonFlat* sbtImprimir;
    TButtonFlat* sbtAjuda;
    TButtonFlat* sbtFechar;
    vcl::DBText* dbtNome;
    vcl::Label* lblCodTela;

    vcl::MainMenu* mnuMenu;
    vcl::MenuItem* mnuOperacao;
    vcl::MenuItem* mnuListagem;
    vcl::MenuItem* mnuConfigImpressora;
    vcl::MenuItem* mnuManutencao;
    vcl::MenuItem* mnuIncluir;
    vcl::MenuItem* mnuAlterar;
    vcl::MenuItem* mnuExcluir;
    vcl::MenuItem* mnuProcurar;
    vcl::MenuItem* mnuVerificar;
    vcl::MenuItem* mnuCancelar;
    vcl::MenuItem* mnuConfirmar;

    vcl::DataSource* dtsPadrao;
    // The screen's own messages.
    TMessages* msgPadrao;
    // The base form's questions: "Canc" (cancel the changes?) and "Excl" (delete the record?).
    TMessages* msgMensagensPadroes;

    // Creation: applies the base toolbar rules, so the toolbar matches dtsPadrao from the start.
    virtual void FormCreate(vcl::Component* sender);
    // Closing while any dataset of the form is editing or inserting, or holds changes not yet
    // sent, asks whether to discard them: Yes discards them and closes, No keeps the form open
    // with the changes as they are.
    virtual void FormCloseQuery(vcl::Component* sender, bool& canClose);
    // Closing frees the form: the next opening of the screen creates a new one.
    virtual void FormClose(vcl::Component* sender, vcl::CloseAction& action);

    // Commands. The menu items mnuIncluir..mnuConfirmar run the handler of their button (with the
    // menu item as sender); mnuListagem runs sbtImprimirClick.
    virtual void sbtIncluirClick(vcl::Component* sender);    // insert
    virtual void sbtAlterarClick(vcl::Component* sender);    // edit
    virtual void sbtExcluirClick(vcl::Component* sender);    // asks "Excl"; on Yes deletes
    virtual void sbtProcurarClick(vcl::Component* sender);   // record finder (Procurar)
    virtual void sbtVerificarClick(vcl::Component* sender);  // refresh: the screen's own
    virtual void sbtCancelarClick(vcl::Component* sender);   // cancel
    virtual void sbtConfirmarClick(vcl::Component* sender);  // post, while editing or inserting
    virtual void sbtImprimirClick(vcl::Component* sender);   // printing: the screen's own
    virtual void sbtAjudaClick(vcl::Component* sender);      // help: the screen's own
    virtual void sbtFecharClick(vcl::Component* sender);     // closes the form

    // State changes of dtsPadrao. The base rules: include while browsing; alter, delete, search
    // and refresh while browsing a non-empty dataset; cancel and confirm while editing or
    // inserting; then the buttons follow their menu items.
    virtual void dtsPadraoStateChange(vcl::Component* sender);

protected:
    bool keyDown(vcl::Key key, vcl::ShiftState shift) override;
    // dtsPadrao's dataset, or null.
    vcl::DataSet* dataSetPadrao() const;
    // Gives each command button the enabled state of its maintenance menu item.
    void copyMenuStateToButtons();
};

}  // namespace host
