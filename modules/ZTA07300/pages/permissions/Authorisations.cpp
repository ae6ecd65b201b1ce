// The operator-group authorisations: which group, in which sector, holds which authorisation type.
// Rows are only inserted and deleted. A new row is checked against the database and the server,
// numbered by the server and saved at once; the host's copy of the list is then refreshed.
#include "cli_ZTA07300.h"
#include "host/Orvane.h"
#include "host/data/ADOIBQuery.h"
#include "host/forms/Consiste.h"
#include "host/forms/Messages.h"
#include "host/forms/ShowAvi.h"
#include "pages/permissions/CodedTexts.h"
#include "pages/permissions/PermissionChecks.h"
#include "pages/permissions/PermissionGrids.h"
#include "resources/Fields.h"
#include "shell/GridColumns.h"
#include "shell/LookupCheck.h"
#include "vcl/Exceptions.h"
#include "vcl/data/ClientDataSet.h"

using host::Consiste::EmptyString;
using zta07300::inserting;
using zta07300::report;
using zta07300::selectedFieldIs;

namespace {

// Drives the grid dbgPermissao and its dataset cdsPermissoes through events. While a row is being
// inserted, leaving a code column checks the code and fills in its description, and the edit
// button offers a search instead. Posting repeats both checks, then tests for a duplicate, then
// for a missing type, and last asks the server for a number. After a post or a delete the pending
// changes are sent to the server. wireAuthorisationEvents has to run once the grid, the dataset
// and its fields exist, as it attaches handlers to all three.
constexpr const char* kGroup = "CDGRUPOPER";
constexpr const char* kSector = "CDSETOR";
constexpr const char* kType = "IDAUTGRUPOP";

// Opens the sector lookup on one code, or on every sector without one.
void openSectors(host::TADOIBQuery& query, const std::string& code) {
    // Closed first so that Open runs the query again with the new code instead of keeping the rows
    // of the last lookup.
    query.Close();
    query.ParamByName("P_CDSETOR").setAsString(code);
    query.Open();
}

}  // namespace

void TfrmParamZTA::wireAuthorisationEvents() {
    dbgPermissao->onColEnter = handler(&TfrmParamZTA::dbgPermissaoColEnter);
    dbgPermissao->onColExit = handler(&TfrmParamZTA::dbgPermissaoColExit);
    dbgPermissao->onKeyPress = handler(&TfrmParamZTA::dbgPermissaoKeyPress);
    dbgPermissao->onDrawColumnCell = handler(&TfrmParamZTA::dbgPermissaoDrawColumnCell);
    dbgPermissao->onEditButtonClick = handler(&TfrmParamZTA::dbgPermissaoEditButtonClick);
    vcl::Field& type = cdsPermissoes->fieldByName(kType);
    // The type field holds a short code but shows a text, so both directions of the conversion are
    // attached to the field itself and apply wherever it is displayed or typed.
    type.onGetText = handler(&TfrmParamZTA::cdsPermissoesIDAUTGRUPOPGetText);
    type.onSetText = handler(&TfrmParamZTA::cdsPermissoesIDAUTGRUPOPSetText);
    cdsPermissoes->beforeInsert = handler(&TfrmParamZTA::cdsPermissoesBeforeInsert);
    cdsPermissoes->beforeEdit = handler(&TfrmParamZTA::cdsPermissoesBeforeEdit);
    cdsPermissoes->beforePost = handler(&TfrmParamZTA::cdsPermissoesBeforePost);
    cdsPermissoes->afterPost = handler(&TfrmParamZTA::cdsPermissoesAfterPost);
    cdsPermissoes->afterDelete = handler(&TfrmParamZTA::cdsPermissoesAfterDelete);
}

// The type column is written only in a new row; the code columns keep editing on, and typing into
// a stored row is refused by the dataset.
void TfrmParamZTA::dbgPermissaoColEnter(vcl::Component*) {
    zta07300::setGridEditing(*dbgPermissao, !selectedFieldIs(*dbgPermissao, kType) || inserting(*cdsPermissoes));
}

void TfrmParamZTA::dbgPermissaoColExit(vcl::Component*) {
    // Stored rows need no check here, since they cannot be edited. The checks get false on leaving
    // a column and true from cdsPermissoesBeforePost, which runs them again.
    if (!inserting(*cdsPermissoes)) return;
    if (selectedFieldIs(*dbgPermissao, kGroup)) Vd_CDGRUPOPER(false);
    if (selectedFieldIs(*dbgPermissao, kSector)) Vd_SetorPermis(false);
}

void TfrmParamZTA::dbgPermissaoKeyPress(vcl::Component*, char32_t& key) {
    // A key set to 0 is dropped. In a new row's type column 'c' passes, as a letter of CANA, while
    // 'x' is swallowed; other columns take every key.
    if (selectedFieldIs(*dbgPermissao, kType) && inserting(*cdsPermissoes) &&
        !zta07300::keptKey(zta07300::kAuthorisationTypes, key))
        key = 0;
}

void TfrmParamZTA::dbgPermissaoDrawColumnCell(vcl::Component*, const vcl::Rect& rect, int, vcl::Column& column,
                                              vcl::GridDrawState state) {
    // Pairs each code column with the field holding its description; a column that matches neither
    // pair gets no painting here.
    for (const auto& [code, description] : {std::pair{kGroup, "DSGRUPOPER"}, std::pair{kSector, "NMSETOR"}})
        if (column.fieldName() == code)
            zta07300::paintCodeCell(*dbgPermissao, rect, state, cdsPermissoes->fieldByName(code),
                                    cdsPermissoes->fieldByName(description));
}

void TfrmParamZTA::dbgPermissaoEditButtonClick(vcl::Component*) {
    // A search writes its result into the current row, so it is offered only while that row is
    // new.
    if (!inserting(*cdsPermissoes)) return;
    if (selectedFieldIs(*dbgPermissao, kGroup)) searchOperatorGroup(*cdsPermissoes, kGroup);
    if (selectedFieldIs(*dbgPermissao, kSector))
        zta07300::searchInto(*qrySetor, "P_CDSETOR", *dtsSetor,
                             msgPadrao->Msg("Setor") + "|" + msgPadrao->Msg("Setor_Empty"), *cdsPermissoes,
                             {{kSector, "CDSETOR"}, {"NMSETOR", "NMSETOR"}});
}

void TfrmParamZTA::cdsPermissoesIDAUTGRUPOPGetText(const vcl::Field& sender, std::string& text, bool) {
    // A stored "CANA" appears as the message text with that key; a value outside the list appears
    // empty.
    text = zta07300::codedText(*msgPadrao, zta07300::kAuthorisationTypes, sender.asString());
}

void TfrmParamZTA::cdsPermissoesIDAUTGRUPOPSetText(vcl::Field& sender, const std::string& text) {
    // Typing "c" stores "CANA". An entry that matches nothing is stored as empty, which the type
    // test before the post then refuses.
    sender.setAsString(zta07300::codeOfEntry(*msgPadrao, zta07300::kAuthorisationTypes, text));
}

void TfrmParamZTA::Vd_CDGRUPOPER(bool boTestaVazio) {
    checkOperatorGroup(*cdsPermissoes, kGroup, *tshPermissao, boTestaVazio);
}

void TfrmParamZTA::Vd_SetorPermis(bool boTestaVazio) {
    // Unlike the group, the sector is looked up by a database query, and the check is not limited
    // to new rows.
    vcl::Field& sector = cdsPermissoes->fieldByName(kSector);
    zta07300::LookupCheck{
        .putFocus = zta07300::showColumn(*pgcPadrao, *tshPermissao, sector),
        .code = sector.asString(),
        .emptyKey = "Setor_deve",
        .width = 4,
        .store = [&sector](const std::string& code) { sector.setAsString(code); },
        .lookUp =
            [this, &sector](const std::string&) {
                // Reads the field, not the argument, so the fitted code must already have been
                // stored in it.
                openSectors(*qrySetor, sector.asString());
                return !qrySetor->IsEmpty();
            },
        .unknownKey = "setor_nc",
        .fill =
            [this](const std::string&) {
                cdsPermissoes->fieldByName("NMSETOR").setAsString(qrySetor->FieldByName("NMSETOR").asString());
            }}
        .run(*msgPadrao, boTestaVazio);
}

void TfrmParamZTA::cdsPermissoesBeforeInsert(vcl::DataSet& dataSet) { dataSet.fieldByName(kGroup).focusControl(); }

// A stored authorisation is never changed: a wrong one is deleted and entered again.
void TfrmParamZTA::cdsPermissoesBeforeEdit(vcl::DataSet&) { vcl::Abort(); }

void TfrmParamZTA::cdsPermissoesBeforePost(vcl::DataSet& dataSet) {
    Vd_CDGRUPOPER(true);
    Vd_SetorPermis(true);
    vcl::Field& group = dataSet.fieldByName(kGroup);
    vcl::Field& type = dataSet.fieldByName(kType);
    // The duplicate test comes before the type test: an empty type is asked about as it is.
    {
        // Covers the server read as well as the duplicate message: if either fails, the page and
        // the group column are shown again. The block closes before the type test, which sets its
        // own focus.
        const zta07300::FocusBackOnFailure onFailure(zta07300::showColumn(*pgcPadrao, *tshPermissao, group));
        {
            // The inner block ends the animation before the duplicate message can be reported.
            host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kReading);
            readInto(*cdsValidaGrupo, "GetValidaGrupo",
                     {group.asString(), type.asString(), dataSet.fieldByName(kSector).asString()});
        }
        if (!cdsValidaGrupo->isEmpty()) report(*msgPadrao, "GrOper_ja_Cad");
    }
    if (EmptyString(type.asString())) {
        type.focusControl();
        report(*msgPadrao, "TpAut_Deve");
    }
    // Comes last so that a number is requested only for a row that passed every test.
    if (inserting(dataSet)) numberAuthorisation(dataSet);
}

void TfrmParamZTA::numberAuthorisation(vcl::DataSet& dataSet) {
    {
        host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kReading);
        // The number depends on group and type alone; the sector is not sent.
        readInto(*cdsMaximo, "GetMaximo",
                 {dataSet.fieldByName(kGroup).asString(), dataSet.fieldByName(kType).asString()});
    }
    vcl::Field& number = dataSet.fieldByName("NRAUTGRUPOP");
    // Stored as the server gives it; a row without a number would not be one the server issued.
    const std::string issued = host::Consiste::Ajusta(cdsMaximo->fieldByName("NRAUTGRUPOP").asString(), number.size());
    // Thrown inside the before-post event, so the row is neither posted nor sent to the server.
    if (issued.empty()) throw vcl::Exception("O servidor não informou o número da permissão por grupo de operador.");
    number.setAsString(issued);
}

void TfrmParamZTA::cdsPermissoesAfterPost(vcl::DataSet&) { saveAuthorisations(); }

void TfrmParamZTA::cdsPermissoesAfterDelete(vcl::DataSet&) { saveAuthorisations(); }

void TfrmParamZTA::saveAuthorisations() {
    // The host's copy is refreshed only after a successful save; otherwise it would be reloaded
    // for nothing.
    if (saveChanges(*cdsPermissoes, "SetPermissoes")) host::Orvane::AtualizaLocalCache({"AUTGRUPOP"});
}
