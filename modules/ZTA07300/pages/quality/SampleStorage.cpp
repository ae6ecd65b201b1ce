// Where the branch keeps its analysis samples: the searches over the branch's warehouses and the
// locations of a warehouse, the checks of a typed code, and the typing rules of the two code boxes.
#include "cli_ZTA07300.h"
#include "resources/MessageTable.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/Messages.h"
#include "shell/Focus.h"
#include "shell/LookupCheck.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

namespace {

// Puts a text into a box of the control record. While the record is being edited it goes into the
// record at once (and the box shows it from there), so a check run by the post itself saves what it
// shows; while browsing only the box shows it.
void putText(vcl::DBEdit& box, const std::string& text) {
    if (vcl::isEditing(box.dataSource()->state()))
        box.field()->setAsString(text);
    else
        box.setText(text);
}

// Digits, and the control characters from bell to carriage return (backspace, tab, enter).
void digitsOnly(char32_t& key) {
    const bool digit = key >= U'0' && key <= U'9';
    const bool control = key >= 7 && key <= 13;
    if (!digit && !control) key = 0;
}

// A refused code: the focus goes to its box, the message is shown and the operation ends.
void refuse(vcl::DBEdit& box, const host::TMessages& messages, const char* key) {
    zta07300::focusBack(box);
    zta07300::report(messages, key);
}

}  // namespace

void TfrmParamZTA::wireSampleStorageEvents() {
    dbeCdAlmox->onChange = handler(&TfrmParamZTA::dbeCdAlmoxChange);
    dbeCdAlmox->onExit = handler(&TfrmParamZTA::dbeCdAlmoxExit);
    dbeCdAlmox->onKeyPress = handler(&TfrmParamZTA::dbeCdAlmoxKeyPress);
    btpAlmox->OnBeforePesq = handler(&TfrmParamZTA::btpAlmoxBeforePesq);
    btpAlmox->OnAfterPesq = handler(&TfrmParamZTA::btpAlmoxAfterPesq);
    dbeCdLocal->onChange = handler(&TfrmParamZTA::dbeCdLocalChange);
    dbeCdLocal->onExit = handler(&TfrmParamZTA::dbeCdLocalExit);
    dbeCdLocal->onKeyPress = handler(&TfrmParamZTA::dbeCdLocalKeyPress);
    btpLocal->OnBeforePesq = handler(&TfrmParamZTA::btpLocalBeforePesq);
    btpLocal->OnAfterPesq = handler(&TfrmParamZTA::btpLocalAfterPesq);
}

// ---- Warehouse ----------------------------------------------------------------------------------

void TfrmParamZTA::btpAlmoxBeforePesq(vcl::Component*, bool&) {
    readIntoRaising(*cdsAlmox, "getAlmoxarifado", {branch(), ""});
    if (cdsAlmox->isEmpty()) refuse(*dbeCdAlmox, *msgPadrao, "N_almox_cad");
    cdsControle->edit();
}

void TfrmParamZTA::btpAlmoxAfterPesq(vcl::Component*) {
    putText(*dbeCdAlmox, cdsAlmox->fieldByName("CDALMOXARIFE").asString());
    putText(*dbeNmAlmox, cdsAlmox->fieldByName("DSALMOXARIFE").asString());
}

void TfrmParamZTA::Vd_Almoxarifado(bool boTestaVazio) {
    zta07300::LookupCheck{.putFocus = zta07300::focusInto(*dbeCdAlmox),
                          .focusBeforeMessage = true,
                          .code = dbeCdAlmox->text(),
                          .emptyKey = "Almox_inf",
                          .applies = dbeCdAlmox->enabled(),
                          .lookUp =
                              [this](const std::string& code) {
                                  readIntoRaising(*cdsAlmox, "getAlmoxarifado", {branch(), code});
                                  return !cdsAlmox->isEmpty();
                              },
                          .unknownKey = "N_almox",
                          .fill = [this](const std::string&) { btpAlmoxAfterPesq(btpAlmox); }}
        .run(*msgPadrao, boTestaVazio);
}

void TfrmParamZTA::dbeCdAlmoxExit(vcl::Component*) { Vd_Almoxarifado(false); }

// Another warehouse makes the location void.
void TfrmParamZTA::dbeCdAlmoxChange(vcl::Component*) {
    if (!vcl::isEditing(dtsPadrao->state())) return;
    putText(*dbeNmAlmox, "");
    putText(*dbeCdLocal, "");
    putText(*dbeNmLocal, "");
}

void TfrmParamZTA::dbeCdAlmoxKeyPress(vcl::Component*, char32_t& key) { digitsOnly(key); }

// ---- Location -----------------------------------------------------------------------------------

void TfrmParamZTA::btpLocalBeforePesq(vcl::Component*, bool&) {
    Vd_Almoxarifado(true);
    readIntoRaising(*cdsLocal, "getLocalEstoq", {branch(), dbeCdAlmox->text(), ""});
    if (cdsLocal->isEmpty()) refuse(*dbeCdLocal, *msgPadrao, "N_local_cad");
    cdsControle->edit();
}

void TfrmParamZTA::btpLocalAfterPesq(vcl::Component*) {
    putText(*dbeCdLocal, cdsLocal->fieldByName("CDLOCALESTOQ").asString());
    putText(*dbeNmLocal, cdsLocal->fieldByName("DSLOCALESTOQ").asString());
}

// A location is looked up only within a warehouse: with the warehouse box empty it passes.
void TfrmParamZTA::Vd_Local(bool boTestaVazio) {
    zta07300::LookupCheck{.putFocus = zta07300::focusInto(*dbeCdLocal),
                          .focusBeforeMessage = true,
                          .code = dbeCdLocal->text(),
                          .emptyKey = "Local_inf",
                          .applies = dbeCdLocal->enabled() && !dbeCdAlmox->text().empty(),
                          .lookUp =
                              [this](const std::string& code) {
                                  readIntoRaising(*cdsLocal, "getLocalEstoq", {branch(), dbeCdAlmox->text(), code});
                                  return !cdsLocal->isEmpty();
                              },
                          .unknownKey = "N_Local",
                          .fill = [this](const std::string&) { btpLocalAfterPesq(btpLocal); }}
        .run(*msgPadrao, boTestaVazio);
}

void TfrmParamZTA::dbeCdLocalExit(vcl::Component*) { Vd_Local(false); }

void TfrmParamZTA::dbeCdLocalChange(vcl::Component*) {
    if (vcl::isEditing(dtsPadrao->state())) putText(*dbeNmLocal, "");
}

void TfrmParamZTA::dbeCdLocalKeyPress(vcl::Component*, char32_t& key) { digitsOnly(key); }
