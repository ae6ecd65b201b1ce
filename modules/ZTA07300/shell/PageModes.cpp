// Leaving and entering pages, and reading a page's data again.
#include "cli_ZTA07300.h"
#include "host/forms/ShowAvi.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

void TfrmParamZTA::readPage(const vcl::TabSheet& page) {
    host::ShowAvi::Scope busy(nullptr, host::ShowAvi::kReading);
    // A list page reloads its own data and ends here; the other pages read the control record
    // again.
    if (const zta07300::ListPage* list = listPageOf(&page)) return list->reload();
    readInto(*cdsControle, "GetControle", {branch()});
    if (&page == tshReanalise) readInto(*cdsConsAgenda, "getConsGeraReana", {branch()});
}

void TfrmParamZTA::pgcPadraoChanging(vcl::Component*, bool&) {
    const zta07300::ListPage* leaving = shownListPage();
    if (leaving && leaving->editsControlFlags) {
        // Edits of control flags made in a list are saved on leaving, not dropped.
        if (vcl::isEditing(leaving->source->state())) leaving->dataSet->post();
        return;
    }
    // The control record's pending edit is posted first; the unsaved row of the list being left is
    // then cancelled.
    if (vcl::isEditing(dtsPadrao->state())) cdsControle->post();
    if (leaving) dropUnsavedRow(*leaving->dataSet);
}

void TfrmParamZTA::dropUnsavedRow(vcl::ClientDataSet& dataSet) {
    if (vcl::isEditing(dataSet.state())) dataSet.cancel();
}

void TfrmParamZTA::pgcPadraoChange(vcl::Component*) {
    // Entering a list page reads it afresh; other pages just get the control record's toolbar
    // rules.
    if (shownListPage())
        readPage(*pgcPadrao->activePage());
    else
        setToolbar(nullptr);
}
