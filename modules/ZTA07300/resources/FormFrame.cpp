// The frame of the form: window, toolbar addition, branch panel, the page control with its five
// pages, and the message table.
#include <string>
#include <vector>

#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/Consiste.h"
#include "resources/Build.h"
#include "resources/MessageTable.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/data/DBText.h"

using namespace zta07300;

namespace {

// A sheet joins the page control when setPageControl runs, so the order in which buildFrame calls
// this is the order of the tabs.
vcl::TabSheet* page(TfrmParamZTA* form, const char* name, vcl::PageControl* pages, const char* caption) {
    auto* sheet = make<vcl::TabSheet>(form, name);
    sheet->setPageControl(pages);
    sheet->setCaption(caption);
    return sheet;
}

}  // namespace

// Expects the toolbar, its buttons, dtsFilial and msgPadrao to exist already: they are used here
// without being made, so this must run after whatever creates them.
void TfrmParamZTA::buildFrame() {
    setCaption("Parâmetros do Controle de Qualidade");
    setBounds({291, 111, 745, 574});
    setFont(boldFont());
    lblCodTela->setCaption("ZTA07300");
    lblCodTela->setWidth(53);

    panMenu->setWidth(729);
    sbtAjuda->setLeft(243);
    sbtFechar->setLeft(278);
    dbtNome->setLeft(309);
    // Takes the free space left of the help button: 210 + 21 ends at 231, and sbtAjuda starts at
    // 243. It starts disabled because there is no branch yet; panFilialExit enables it once a
    // branch has loaded.
    sbtModelo = place<host::TButtonFlat>(this, "sbtModelo", panMenu, {210, 4, 21, 21});
    sbtModelo->setHint("Editar Modelos");
    sbtModelo->setShowHint(true);
    sbtModelo->setTag(1);
    sbtModelo->setNumGlyphs(2);
    sbtModelo->setEnabled(false);

    panFilial = make<vcl::Panel>(this, "panFilial");
    panFilial->setParent(this);
    panFilial->setAlign(vcl::Align::Top);
    // Panel and page control stack: 28 + 47 gives 75, the top given to pgcPadrao below. Change one
    // of these numbers and the others have to follow.
    panFilial->setTop(28);
    panFilial->setHeight(47);
    // The branch is checked and loaded on leaving the whole panel, not the box, so going from
    // medFilial to its search button does not start a load.
    panFilial->onEnter = handler(&TfrmParamZTA::panFilialEnter);
    panFilial->onExit = handler(&TfrmParamZTA::panFilialExit);
    lblFilial = placeCaptioned<vcl::Label>(this, "lblFilial", panFilial, {9, 16, 46, 13}, "Filial");
    medFilial = place<vcl::MaskEdit>(this, "medFilial", panFilial, {50, 13, 44, 21});
    medFilial->setFont(regularFont());
    medFilial->setColor(vcl::clInfoBk);
    // Up to four letters or digits, turned to upper case; none is required, so a shorter code can
    // be typed and Vd_Filial adjusts it with Ajusta. The 0 keeps mask literals out of the text.
    medFilial->setEditMask(">aaaa;0; ");
    medFilial->setMaxLength(4);
    medFilial->setTabOrder(0);
    // Changing the code blanks the name beside it, so code that fills both boxes must set the code
    // first.
    medFilial->onChange = handler(&TfrmParamZTA::medFilialChange);
    medFilial->onEnter = handler(&TfrmParamZTA::medFilialEnter);
    btpFilial = place<host::TBtnPesquisa>(this, "btpFilial", panFilial, {98, 13, 21, 21});
    btpFilial->setHint("Pesquisar");
    btpFilial->setShowHint(true);
    btpFilial->setAssociate(medFilial);
    btpFilial->setTitle("Filial");
    btpFilial->setDataSource(dtsFilial);
    btpFilial->setPesqChave(true);
    btpFilial->OnBeforePesq = handler(&TfrmParamZTA::btpFilialBeforePesq);
    btpFilial->OnAfterPesq = handler(&TfrmParamZTA::btpFilialAfterPesq);
    edtFilial = place<vcl::Edit>(this, "edtFilial", panFilial, {124, 13, 310, 21});
    edtFilial->setFont(regularFont());
    edtFilial->setColor(vcl::clBtnFace);
    edtFilial->setEnabled(false);
    // The toolbar rules switch the panel's controls with Consiste.SetChildEnabled, which keeps
    // disabled what was disabled when it first disabled them: let it see the name box so.
    host::Consiste::SetChildEnabled(*panFilial, false);
    host::Consiste::SetChildEnabled(*panFilial, true);

    pgcPadrao = make<vcl::PageControl>(this, "pgcPadrao");
    pgcPadrao->setParent(this);
    pgcPadrao->setAlign(vcl::Align::Client);
    pgcPadrao->setTop(75);
    pgcPadrao->setMultiLine(true);
    pgcPadrao->setTabStop(false);
    pgcPadrao->onChanging = handler(&TfrmParamZTA::pgcPadraoChanging);
    pgcPadrao->onChange = handler(&TfrmParamZTA::pgcPadraoChange);
    tshParametros = page(this, "tshParametros", pgcPadrao, "Controle de Qualidade");
    tshAna = page(this, "tshAna", pgcPadrao, "Análise");
    tshReanalise = page(this, "tshReanalise", pgcPadrao, "Reanálise");
    tshPermissao = page(this, "tshPermissao", pgcPadrao, "Permissão por Grupo de Operadores");
    tbsRel = page(this, "tbsRel", pgcPadrao, "Permissão à Relatórios por Grupo de Operadores");
    pgcPadrao->setActivePage(tshParametros);
    pgcPadrao->setTabOrder(1);
    panFilial->setTabOrder(2);

    // The table holds views while the component takes strings, hence the copy. Until it is made,
    // report finds none of the form's own texts.
    const auto lines = messageTableLines();
    msgPadrao->setLines(std::vector<std::string>(lines.begin(), lines.end()));
}
