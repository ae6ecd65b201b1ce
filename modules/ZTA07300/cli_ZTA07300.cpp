// The form's construction and its creation, activation and close sequences.
#include "cli_ZTA07300.h"

#include "PKG_ZTA07300.h"
#include "access/Lookups.h"
#include "host/Orvane.h"
#include "host/data/DataModule.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

// Builds the parameters form and carries it from creation to destruction. The constructor creates
// the code lookups, then the frame and pages, and hooks up activation; FormCreate opens the server
// connections, fills in the host's branch and ends with the branch panel's exit handler. FormClose
// closes the connections again. The global boIdCriado follows along: set on creation or
// activation, cleared on close or destruction.
TfrmParamZTA::TfrmParamZTA(vcl::Component* owner)
    : host::TfrmPadraoSimples(owner),
      netParamCQ("ZTA07300.rdmParamCQ"),
      netDocFiscSaid("KHV20000.rdmDocFiscSaida"),
      netEnviaEmal("ZTA07500.rdmAvisoAnaVenc") {
    host::TdtmDBGeral& database = host::dtmDBGeral();
    const auto place = [](zta07300::Lookup lookup, host::TADOIBQuery*& query, vcl::DataSource*& source) {
        query = lookup.query;
        source = lookup.source;
    };
    place(zta07300::createQryFilial(this, database), qryFilial, dtsFilial);
    place(zta07300::createQryTipoOperac(this, database), qryTipoOperac, dtsTipoOper);
    place(zta07300::createQryGrupOper(this, database), qryGrupOper, dtsGrupOper);
    place(zta07300::createQrySetor(this, database), qrySetor, dtsSetor);

    buildFrame();
    buildQualityPage();
    buildAnalysisPage();
    buildReanalysisPage();
    buildPermissionsPage();
    buildReportPermissionsPage();
    buildListPages();
    setUpConnections();

    onActivate = handler(&TfrmParamZTA::FormActivate);
}

TfrmParamZTA::~TfrmParamZTA() {
    // The base form frees the components; the datasets close as they go, and no handler of this
    // form may run then.
    for (vcl::DataSource* source : {dtsTipoOperAna, dtsPermissoes, dtsPermiRel, dtsConsAgenda})
        source->onStateChange = nullptr;
    // A form that frmParamZTA does not point to leaves both globals alone, or it would mark
    // another, living form as gone.
    if (frmParamZTA == this) {
        frmParamZTA = nullptr;
        boIdCriado = false;
    }
}

std::string TfrmParamZTA::branch() const { return medFilial->text(); }

void TfrmParamZTA::FormCreate(vcl::Component* sender) {
    host::TfrmPadraoSimples::FormCreate(sender);
    for (host::TNetConnection* connection : connections()) connection->Open();
    boIdCriado = true;
    setToolbar(nullptr);
    medFilial->setText(host::Orvane::FiliProc());
    pgcPadrao->setActivePage(tshParametros);
    host::Orvane::AtualizaLocalCache({"TIPOOPERAC"});
    fillPickLists();
    rpddModelo.DatabaseOwner = this;
    // Run by hand, as if the user had just left the branch panel; medFilial must already hold the
    // branch by now.
    panFilialExit(panFilial);
}

void TfrmParamZTA::FormActivate(vcl::Component*) {
    // FormClose clears the flag but leaves frmParamZTA set, so a form activated again after
    // closing counts as existing once more.
    if (!boIdCriado) boIdCriado = true;
    notify(vcl::Property::Appearance);  // repaint
}

void TfrmParamZTA::FormClose(vcl::Component* sender, vcl::CloseAction& action) {
    host::TfrmPadraoSimples::FormClose(sender, action);
    for (host::TNetConnection* connection : connections()) connection->Close();
    boIdCriado = false;
}
