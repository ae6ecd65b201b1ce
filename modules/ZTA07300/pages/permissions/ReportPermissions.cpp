// The report permissions of the branch: which report an operator group may issue for analyses in
// each situation. Rows are inserted, deleted and changed in their description; each post is
// checked against the server and saved at once.
#include "cli_ZTA07300.h"
#include "host/forms/Messages.h"
#include "pages/permissions/CodedTexts.h"
#include "pages/permissions/PermissionChecks.h"
#include "pages/permissions/PermissionGrids.h"
#include "resources/Fields.h"
#include "shell/GridColumns.h"
#include "vcl/data/ClientDataSet.h"

using zta07300::inserting;
using zta07300::selectedFieldIs;

namespace {

constexpr const char* kReport = "CDRELATORIO";
constexpr const char* kGroup = "CDGRUPOOPER";
constexpr const char* kSituation = "IDSITANALISE";
constexpr const char* kDescription = "DSINFOREL";

// Whether a stored row being changed still has the key it was stored with, for the branch shown:
// the duplicate test could then only find the row itself.
bool keepsItsKey(const vcl::ClientDataSet& dataSet, const std::string& branch) {
    // A row being inserted, or one stored under another branch, gives false and so goes through
    // the duplicate test.
    if (dataSet.state() != vcl::DataSetState::Edit || dataSet.fieldByName("CDFILIAL").asString() != branch)
        return false;
    const wire::DataPacket stored = dataSet.data();
    // Record numbers start at 1 and packet rows at 0, so record 3 is rows[2]. This holds only
    // while the packet's rows are in the dataset's record order.
    const wire::Row& original = stored.rows.at(static_cast<std::size_t>(dataSet.recNo() - 1));
    for (const char* field : {kReport, kGroup, kSituation}) {
        const vcl::Field& key = dataSet.fieldByName(field);
        // One differing key field is enough: a row moved from situation "1" to "2" must be tested
        // as if it were new.
        if (original.at(static_cast<std::size_t>(key.index())) != key.value()) return false;
    }
    return true;
}

}  // namespace

// Together these handlers carry a row from entry to server: the key filter and the text events
// turn what is typed or picked into a code, beforePost refuses incomplete or duplicate rows, and
// afterPost and afterDelete save.
void TfrmParamZTA::wireReportPermissionEvents() {
    dbgRel->onColEnter = handler(&TfrmParamZTA::dbgRelColEnter);
    dbgRel->onColExit = handler(&TfrmParamZTA::dbgRelColExit);
    dbgRel->onKeyPress = handler(&TfrmParamZTA::dbgRelKeyPress);
    dbgRel->onDrawColumnCell = handler(&TfrmParamZTA::dbgRelDrawColumnCell);
    dbgRel->onEditButtonClick = handler(&TfrmParamZTA::dbgRelEditButtonClick);
    vcl::Field& situation = cdsPermiRel->fieldByName(kSituation);
    situation.onGetText = handler(&TfrmParamZTA::cdsPermiRelIDSITANALISEGetText);
    situation.onSetText = handler(&TfrmParamZTA::cdsPermiRelIDSITANALISESetText);
    cdsPermiRel->beforePost = handler(&TfrmParamZTA::cdsPermiRelBeforePost);
    cdsPermiRel->afterPost = handler(&TfrmParamZTA::cdsPermiRelAfterPost);
    cdsPermiRel->afterDelete = handler(&TfrmParamZTA::cdsPermiRelAfterDelete);
}

// A new row is written in every column; a stored one only in its description.
void TfrmParamZTA::dbgRelColEnter(vcl::Component*) {
    zta07300::setGridEditing(*dbgRel, inserting(*cdsPermiRel) || selectedFieldIs(*dbgRel, kDescription));
}

void TfrmParamZTA::dbgRelColExit(vcl::Component*) {
    // Passing false lets the user leave an empty group without a message; the gap is caught at the
    // post with "grupo_deve".
    if (inserting(*cdsPermiRel) && selectedFieldIs(*dbgRel, kGroup)) vd_CDGRUPREL(false);
}

// Setting the key to 0 drops it. In the situation column of a new row "q" passes, but the digit
// "1" is dropped although it is a stored code, so full texts come from the pick list.
void TfrmParamZTA::dbgRelKeyPress(vcl::Component*, char32_t& key) {
    if (selectedFieldIs(*dbgRel, kSituation) && inserting(*cdsPermiRel) &&
        !zta07300::keptKey(zta07300::kAnalysisSituations, key))
        key = 0;
}

void TfrmParamZTA::dbgRelDrawColumnCell(vcl::Component*, const vcl::Rect& rect, int, vcl::Column& column,
                                        vcl::GridDrawState state) {
    if (column.fieldName() == kGroup)
        zta07300::paintCodeCell(*dbgRel, rect, state, cdsPermiRel->fieldByName(kGroup),
                                cdsPermiRel->fieldByName("DSGRUPOPER"));
}

void TfrmParamZTA::dbgRelEditButtonClick(vcl::Component*) {
    // The group is part of the row's key, so the search is open only to a row being inserted.
    if (inserting(*cdsPermiRel) && selectedFieldIs(*dbgRel, kGroup)) searchOperatorGroup(*cdsPermiRel, kGroup);
}

void TfrmParamZTA::cdsPermiRelIDSITANALISEGetText(const vcl::Field& sender, std::string& text, bool) {
    text = zta07300::codedText(*msgPadrao, zta07300::kAnalysisSituations, sender.asString());
}

// Typing "Q" stores "1". An entry that matches nothing stores an empty code, which the check
// before the post then refuses with "sit_deve".
void TfrmParamZTA::cdsPermiRelIDSITANALISESetText(vcl::Field& sender, const std::string& text) {
    sender.setAsString(zta07300::codeOfEntry(*msgPadrao, zta07300::kAnalysisSituations, text));
}

void TfrmParamZTA::vd_CDGRUPREL(bool boTestaVazio) { checkOperatorGroup(*cdsPermiRel, kGroup, *tbsRel, boTestaVazio); }

void TfrmParamZTA::cdsPermiRelBeforePost(vcl::DataSet& dataSet) {
    // The focus moves to the faulty column before the message is reported; the steps after a
    // refusal count on report to end the post.
    const auto refuseAt = [&](const char* field, const char* key) {
        dataSet.fieldByName(field).focusControl();
        zta07300::report(*msgPadrao, key);
    };
    // The situation's text is empty for anything but the three situations.
    for (const auto& [field, key] : {std::pair{kReport, "rel_deve"}, std::pair{kGroup, "grupo_deve"},
                                     std::pair{kDescription, "desc_deve"}, std::pair{kSituation, "sit_deve"}})
        if (dataSet.fieldByName(field).text().empty()) refuseAt(field, key);
    // The branch is written only into a new row, and before the tests below; a changed row keeps
    // the branch it was stored with.
    if (inserting(dataSet)) dataSet.fieldByName("CDFILIAL").setAsString(branch());
    // Without this return, changing only the description would find the row itself on the server
    // and be refused as a duplicate.
    if (keepsItsKey(*cdsPermiRel, branch())) return;
    readInto(*cdsVd_PermiRel, "GetVd_PermiRel",
             {branch(), dataSet.fieldByName(kReport).asString(), dataSet.fieldByName(kGroup).asString(),
              dataSet.fieldByName(kSituation).asString()});
    // Any row in the answer means that this branch already has the same report, group and
    // situation. The focus goes to the report, the first column of that key.
    if (!cdsVd_PermiRel->isEmpty()) refuseAt(kReport, "ja_cad");
}

void TfrmParamZTA::cdsPermiRelAfterPost(vcl::DataSet&) { saveChanges(*cdsPermiRel, "SetPermiRel"); }

void TfrmParamZTA::cdsPermiRelAfterDelete(vcl::DataSet&) { saveChanges(*cdsPermiRel, "SetPermiRel"); }
