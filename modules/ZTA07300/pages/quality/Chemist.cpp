// The responsible chemist of the control record: the search over the server's chemist list and
// the check of a typed code, which fills the chemist's name.
#include "cli_ZTA07300.h"
#include "resources/MessageTable.h"
#include "host/forms/BtnPesquisa.h"
#include "shell/Focus.h"
#include "shell/LookupCheck.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

// Typing a code clears the old name, and leaving the field checks the code and fills in the new
// one; the search button's two events do the same work from the chemist list.
void TfrmParamZTA::wireChemistEvents() {
    dbeQuimico->onChange = handler(&TfrmParamZTA::dbeQuimicoChange);
    dbeQuimico->onExit = handler(&TfrmParamZTA::dbeQuimicoExit);
    btnQuimico->OnBeforePesq = handler(&TfrmParamZTA::btnQuimicoBeforePesq);
    btnQuimico->OnAfterPesq = handler(&TfrmParamZTA::btnQuimicoAfterPesq);
}

void TfrmParamZTA::btnQuimicoBeforePesq(vcl::Component*, bool&) {
    readIntoRaising(*cdsQuimico, "getQuimico", {"T"});
    if (cdsQuimico->isEmpty()) {
        zta07300::focusBack(*dbeQuimico);
        zta07300::report(*msgPadrao, "Quimico_cad");
    }
    cdsControle->edit();
}

void TfrmParamZTA::btnQuimicoAfterPesq(vcl::Component*) {
    // The code goes in before the name, because a change of the code while editing clears the
    // name.
    dbeQuimico->setText(cdsQuimico->fieldByName("CDQUIMICO").asString());
    dbeNmQuimico->setText(cdsQuimico->fieldByName("NMQUIMICO").asString());
}

// An empty code is never an error, whatever boTestaVazio says.
void TfrmParamZTA::Vd_Quimico(bool) {
    zta07300::LookupCheck{.putFocus = zta07300::focusInto(*dbeQuimico),
                          .code = dbeQuimico->text(),
                          .width = 2,
                          .store = [this](const std::string& code) { dbeQuimico->setText(code); },
                          .lookUp =
                              [this](const std::string&) {
                                  readIntoRaising(*cdsQuimico, "getQuimico", {dbeQuimico->text()});
                                  return !cdsQuimico->isEmpty();
                              },
                          .unknownKey = "N_quimico_cad",
                          .fill = [this](const std::string&) { showChemist(); }}
        .run(*msgPadrao, false);
}

void TfrmParamZTA::showChemist() {
    const std::string code = cdsQuimico->fieldByName("CDQUIMICO").asString();
    const std::string name = cdsQuimico->fieldByName("NMQUIMICO").asString();
    dbeNmQuimico->setText(name);
    if (vcl::isEditing(dtsPadrao->state())) {
        cdsControle->fieldByName("CDQUIMICO").setAsString(code);
        cdsControle->fieldByName("NMQUIMICO").setAsString(name);
    }
}

void TfrmParamZTA::dbeQuimicoExit(vcl::Component*) { Vd_Quimico(false); }

// Keeps an old name from standing beside a new code. The state test matters because the text also
// changes when another record is shown, and that record's name must stay.
void TfrmParamZTA::dbeQuimicoChange(vcl::Component*) {
    if (vcl::isEditing(dtsPadrao->state())) dbeNmQuimico->setText("");
}
