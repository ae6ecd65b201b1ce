#pragma once
// The screen's list pages: the pages whose grid shows a list of their own, edited row by row
// through the toolbar ("Análise", "Permissão", "Relatórios"). One table of them drives the toolbar
// commands, the page modes and the toolbar rules; on the pages of the control record ("Controle de
// Qualidade", "Reanálise") the base form's commands act on dtsPadrao instead. A list page's data
// source applies its rules to the toolbar on each change of its state.
#include <functional>
#include <vector>

#include "vcl/data/GridColumn.h"

class TfrmParamZTA;

namespace vcl {
class ClientDataSet;
class Component;
class DBGrid;
class DataSource;
class TabSheet;
}  // namespace vcl

namespace zta07300 {

// The button of a grid column while a row is being inserted, and otherwise.
struct ColumnButton {
    const char* field;
    vcl::ColumnButtonStyle inserting;
    vcl::ColumnButtonStyle otherwise;
};

struct ListPage {
    vcl::TabSheet* page;
    vcl::ClientDataSet* dataSet;
    vcl::DataSource* source;
    vcl::DBGrid* grid;
    // The field include puts the focus on, and the one alter edits the row at (null: alter does
    // nothing on the page).
    const char* includeFocus;
    const char* alterFocus;
    // Whether the page's rules offer alter.
    bool alterOffered;
    // Include switches the grid's editing on while the new row is being inserted, off otherwise.
    bool includeSetsEditing;
    // The page edits flags of the control record too: while such an edit is pending, cancel and
    // confirm act on the control record, and leaving the page posts its own row alone (the flag
    // edit stays pending).
    bool editsControlFlags;
    // Checks confirm runs before it posts anything; null for none.
    void (TfrmParamZTA::*beforeConfirm)();
    std::vector<ColumnButton> buttons;
    // Reads the page's list from the server again.
    std::function<void()> reload;
};

}  // namespace zta07300
