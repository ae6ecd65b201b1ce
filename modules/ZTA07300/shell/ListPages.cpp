// The table of the list pages, finding a page's entry, and the rules each list's data source applies.
#include "shell/ListPages.h"

#include "cli_ZTA07300.h"
#include "vcl/PageControl.h"
#include "vcl/data/DataSource.h"

using Style = vcl::ColumnButtonStyle;

// Fills the table that the toolbar commands and the lookups below work from. The entries copy the
// pointers to pages, datasets, sources and grids, so those components must exist before this runs.
void TfrmParamZTA::buildListPages() {
    listPages_ = {
        {.page = tshAna,
         .dataSet = cdsTipoOperAna,
         .source = dtsTipoOperAna,
         .grid = dbgOper,
         .includeFocus = "CDTIPOOPER",
         .alterFocus = "CDTIPOOPER",  // the row refuses the edit
         .alterOffered = false,
         .includeSetsEditing = false,
         .editsControlFlags = true,
         .beforeConfirm = &TfrmParamZTA::checkUnifiedAnalysis,
         .buttons = {{"CDTIPOOPER", Style::Ellipsis, Style::Auto}},
         .reload = [this] { readOperationTypes(); }},
        {.page = tshPermissao,
         .dataSet = cdsPermissoes,
         .source = dtsPermissoes,
         .grid = dbgPermissao,
         .includeFocus = "CDGRUPOPER",
         .alterFocus = nullptr,
         .alterOffered = false,
         .includeSetsEditing = false,
         .editsControlFlags = false,
         .beforeConfirm = nullptr,
         .buttons = {{"CDGRUPOPER", Style::Ellipsis, Style::None},
                     {"CDSETOR", Style::Ellipsis, Style::None},
                     {"IDAUTGRUPOP", Style::Auto, Style::None}},
         .reload = [this] { readInto(*cdsPermissoes, "GetPermissoes", {}); }},
        {.page = tbsRel,
         .dataSet = cdsPermiRel,
         .source = dtsPermiRel,
         .grid = dbgRel,
         .includeFocus = "CDRELATORIO",
         .alterFocus = "DSINFOREL",
         .alterOffered = true,
         .includeSetsEditing = true,
         .editsControlFlags = false,
         .beforeConfirm = nullptr,
         .buttons = {{"CDGRUPOOPER", Style::Ellipsis, Style::None}, {"IDSITANALISE", Style::Auto, Style::None}},
         .reload = [this] { readInto(*cdsPermiRel, "getPermiRel", {branch()}); }},
    };
    // Each handler keeps a reference to its entry inside listPages_, so the wiring comes after the
    // table is complete. Adding or removing entries later could move them and leave the handlers,
    // and any pointer the lookups returned, dangling.
    for (const zta07300::ListPage& list : listPages_)
        list.source->onStateChange = [this, &list](vcl::Component*) { setToolbar(&list); };
}

// Null means the page has no list of its own, as with tshParametros; callers take that as the sign
// to use the base form's commands. The pointer refers into listPages_ and is not owned by the
// caller.
const zta07300::ListPage* TfrmParamZTA::listPageOf(const vcl::TabSheet* page) const {
    for (const zta07300::ListPage& list : listPages_)
        if (list.page == page) return &list;
    return nullptr;
}

const zta07300::ListPage* TfrmParamZTA::shownListPage() const { return listPageOf(pgcPadrao->activePage()); }

// Finds the entry by the identity of the dataset, not by its name or by the page shown.
// cdsControle gives null even while tshAna edits its flags, since that entry's dataset is
// cdsTipoOperAna.
const zta07300::ListPage* TfrmParamZTA::listPageEditing(const vcl::ClientDataSet& dataSet) const {
    for (const zta07300::ListPage& list : listPages_)
        if (list.dataSet == &dataSet) return &list;
    return nullptr;
}
