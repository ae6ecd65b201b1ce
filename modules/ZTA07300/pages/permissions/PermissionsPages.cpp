// The two permission pages: operator-group authorisations and report permissions by analysis
// situation, each a grid over its list.
#include "cli_ZTA07300.h"
#include "pages/permissions/PermissionFields.h"
#include "resources/BoundControls.h"
#include "resources/Build.h"
#include "shell/GridColumns.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/ScrollBox.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSource.h"

using namespace zta07300;

void TfrmParamZTA::buildPermissionsPage() {
    cdsPermissoes = clientDataSet(this, "cdsPermissoes", kPermissoesFields);
    dtsPermissoes = dataSource(this, "dtsPermissoes", cdsPermissoes);
    cdsVdGrupoOper = clientDataSet(this, "cdsVdGrupoOper", kVdGrupoOperFields);
    cdsValidaGrupo = clientDataSet(this, "cdsValidaGrupo", kValidaGrupoFields);
    cdsMaximo = clientDataSet(this, "cdsMaximo", kMaximoFields);

    Panel3 = make<vcl::Panel>(this, "Panel3");
    Panel3->setParent(tshPermissao);
    Panel3->setAlign(vcl::Align::Client);
    Panel3->setBevelOuter(vcl::BevelCut::Lowered);
    ScrollBox2 = make<vcl::ScrollBox>(this, "ScrollBox2");
    ScrollBox2->setParent(Panel3);
    ScrollBox2->setAlign(vcl::Align::Client);
    ScrollBox2->setBorderStyle(vcl::BorderStyle::None);
    dbgPermissao = boundGrid(this, "dbgPermissao", ScrollBox2, dtsPermissoes);
    gridColumn(*dbgPermissao, "CDGRUPOPER", 156);
    gridColumn(*dbgPermissao, "CDSETOR", 175);
    gridColumn(*dbgPermissao, "IDAUTGRUPOP", 322);
    wireAuthorisationEvents();
}

void TfrmParamZTA::buildReportPermissionsPage() {
    cdsPermiRel = clientDataSet(this, "cdsPermiRel", kPermiRelFields);
    dtsPermiRel = dataSource(this, "dtsPermiRel", cdsPermiRel);
    cdsVd_PermiRel = clientDataSet(this, "cdsVd_PermiRel", kVdPermiRelFields);

    dbgRel = boundGrid(this, "dbgRel", tbsRel, dtsPermiRel);
    gridColumn(*dbgRel, "CDRELATORIO", 65);
    gridColumn(*dbgRel, "DSINFOREL", 176);
    gridColumn(*dbgRel, "CDGRUPOOPER", 183);
    gridColumn(*dbgRel, "IDSITANALISE", 111);
    wireReportPermissionEvents();
}

// Needs both grids, so it must run after the two build methods. The lists offer message texts, not
// codes; a situation picked here is turned back into its code by cdsPermiRelIDSITANALISESetText.
void TfrmParamZTA::fillPickLists() {
    for (const char* key : {"CANA", "ALTC", "AUPA", "EXCA", "IEIA"})
        appendPickItem(*dbgPermissao, "IDAUTGRUPOP", msgPadrao->Msg(key));
    for (const char* key : {"1", "2", "3"}) appendPickItem(*dbgRel, "IDSITANALISE", msgPadrao->Msg(key));
}
