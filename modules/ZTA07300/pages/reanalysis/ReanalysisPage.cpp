// The "Reanálise" page: automatic re-analysis with the schedule of the server's job, and the
// expiry alert settings, with the events of the schedule, the days box and "Enviar Email".
#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/DBDateEditPlus.h"
#include "pages/reanalysis/ReanalysisFields.h"
#include "resources/BoundControls.h"
#include "resources/Build.h"
#include "vcl/Bevel.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

using namespace zta07300;

namespace {

// A date box for the server's schedule, which the user can only look at: it is both read-only and
// disabled. The two dates of the page share it so that they look and behave alike.
host::TDBDateEditPlus* scheduleDate(TfrmParamZTA* form, const char* name, vcl::WinControl* parent,
                                    const vcl::Bounds& bounds, vcl::DataSource* source, const char* field) {
    auto* box = place<host::TDBDateEditPlus>(form, name, parent, bounds);
    box->setFont(regularFont());
    box->setValidDateColor(vcl::clBlue);
    // The bound fields are date-times, but the box is told to leave the time out.
    box->setSaveTime(false);
    // The week starts on Sunday in this list.
    box->setNomeSemana({"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"});
    box->setDataSource(source);
    box->setDataField(field);
    box->setReadOnly(true);
    box->setEnabled(false);
    return box;
}

}  // namespace

// Two records meet on this page: the situation and dates come from cdsConsAgenda, while the
// automatic flag and the alert settings belong to the control record behind dtsPadrao. Edits to
// the latter are therefore saved by the same post as those of the quality page. tshReanalise and
// dtsPadrao must exist before the call.
void TfrmParamZTA::buildReanalysisPage() {
    cdsConsAgenda = clientDataSet(this, "cdsConsAgenda", kConsAgendaFields);
    dtsConsAgenda = dataSource(this, "dtsConsAgenda", cdsConsAgenda);

    grbAutomatizacao =
        placeCaptioned<vcl::GroupBox>(this, "grbAutomatizacao", tshReanalise, {8, 8, 705, 112}, "Automatização");
    vcl::GroupBox* g = grbAutomatizacao;
    dbcReanaliseAuto = flagBox(this, "dbcReanaliseAuto", g, {10, 18, 300, 17}, "Gera Reanálise Automática", dtsPadrao,
                               "IDGERAREANALISE");
    Bevel2 = place<vcl::Bevel>(this, "Bevel2", g, {10, 40, 685, 2});
    Bevel2->setShape(vcl::BevelShape::TopLine);
    Label6 = placeCaptioned<vcl::Label>(this, "Label6", g, {10, 54, 150, 13}, "Situação do Agendamento");
    dbeSitAgenda = boundEdit(this, "dbeSitAgenda", g, {170, 50, 63, 21}, dtsConsAgenda, "SITUACAOCONSUL");
    // Replaces the regular font set by boundEdit. The state-change handler copies the box's
    // current font and alters only its colour, so the size set here survives.
    dbeSitAgenda->setFont(largeFont());
    dbeSitAgenda->setReadOnly(true);
    dbeSitAgenda->setAlignment(vcl::Alignment::RightJustify);
    Label7 = placeCaptioned<vcl::Label>(this, "Label7", g, {10, 82, 150, 13}, "Última Consulta");
    depUltConsulta = scheduleDate(this, "depUltConsulta", g, {170, 78, 90, 21}, dtsConsAgenda, "DTHRULTIMACONSULTA");
    Label8 = placeCaptioned<vcl::Label>(this, "Label8", g, {290, 82, 110, 13}, "Próxima Consulta");
    depPrxConsulta = scheduleDate(this, "depPrxConsulta", g, {400, 78, 90, 21}, dtsConsAgenda, "DTHRPROXIMACONSULTA");

    grbAltertas = placeCaptioned<vcl::GroupBox>(this, "grbAltertas", tshReanalise, {8, 126, 705, 108}, "Alertas");
    g = grbAltertas;
    Label3 = placeCaptioned<vcl::Label>(this, "Label3", g, {10, 22, 190, 13}, "E-mail para aviso de reanálise");
    // "Enviar Email" refuses to run while this box or the days box is empty; the copy box may stay
    // empty.
    dbeEmails = boundEdit(this, "dbeEmails", g, {210, 18, 486, 21}, dtsPadrao, "DSEMAILAVISO");
    Label4 = placeCaptioned<vcl::Label>(this, "Label4", g, {10, 48, 190, 13}, "Cc");
    dbeEmailCopia = boundEdit(this, "dbeEmailCopia", g, {210, 44, 486, 21}, dtsPadrao, "DSCCEMAILAVISO");
    Label5 = placeCaptioned<vcl::Label>(this, "Label5", g, {10, 76, 300, 13},
                                        "Qtde. de dias para aviso de vencimento da análise");
    dbeDiasAviso = boundEdit(this, "dbeDiasAviso", g, {320, 72, 60, 21}, dtsPadrao, "NRDIASAVISO");
    // Three characters, and the key handler lets only digits through, so the largest number that
    // can be typed is 999.
    dbeDiasAviso->setMaxLength(3);
    // A search button used as a plain one: it has no box, title or source, and its work is done by
    // the click handler set below. The hint is its only text.
    btnEnviaEmail = searchButton(this, "btnEnviaEmail", g, {384, 72, 21, 21}, nullptr, "", nullptr, "");
    btnEnviaEmail->setHint("Enviar Email");
    btnEnviaEmail->setShowHint(true);

    // Wired once dbeSitAgenda exists, because the handler reads and sets that box's font without a
    // null check.
    dtsConsAgenda->onStateChange = handler(&TfrmParamZTA::dtsConsAgendaStateChange);
    // Each accepted key puts cdsControle into edit mode, so that dataset, created by
    // buildQualityPage, must exist before the user types.
    dbeDiasAviso->onKeyPress = handler(&TfrmParamZTA::dbeDiasAvisoKeyPress);
    btnEnviaEmail->onClick = handler(&TfrmParamZTA::btnEnviaEmailClick);
}
