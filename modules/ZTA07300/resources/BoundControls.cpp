/*
 * Creates the form's data-aware controls and search buttons with the settings they share, so the
 * pages pass only names, places and bindings. The helpers build on place, placeCaptioned or make,
 * which create the control owned by the form; the returned pointer is for further setup, not for
 * the caller to delete. Data sources are passed on as given.
 */
#include "resources/BoundControls.h"

#include "host/forms/BtnPesquisa.h"
#include "resources/Build.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DBGrid.h"

namespace zta07300 {

vcl::DBEdit* boundEdit(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                       vcl::DataSource* source, const char* field) {
    auto* edit = place<vcl::DBEdit>(form, name, parent, bounds);
    edit->setFont(regularFont());
    edit->setColor(vcl::clWindow);
    edit->setDataSource(source);
    edit->setDataField(field);
    return edit;
}

vcl::DBEdit* displayEdit(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                         vcl::DataSource* source, const char* field) {
    // The changes must follow this call, since boundEdit sets the window colour that is replaced
    // below.
    vcl::DBEdit* edit = boundEdit(form, name, parent, bounds, source, field);
    edit->setEnabled(false);
    edit->setTabStop(false);
    edit->setColor(vcl::clBtnFace);
    return edit;
}

vcl::DBCheckBox* flagBox(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                         std::string_view caption, vcl::DataSource* source, const char* field, const char* unchecked) {
    auto* box = placeCaptioned<vcl::DBCheckBox>(form, name, parent, bounds, caption);
    box->setValueChecked("S");
    // Values are separated by semicolons and the first is the one written, so with the default
    // "N;NULL" clearing the box stores "N".
    box->setValueUnchecked(unchecked);
    box->setDataSource(source);
    box->setDataField(field);
    return box;
}

host::TBtnPesquisa* searchButton(vcl::Component* form, const char* name, vcl::WinControl* parent,
                                 const vcl::Bounds& bounds, vcl::Control* associate, const char* title,
                                 vcl::DataSource* source, const char* emptyError) {
    auto* button = place<host::TBtnPesquisa>(form, name, parent, bounds);
    // Buttons that search nothing pass null here and for the source.
    button->setAssociate(associate);
    button->setTitle(title);
    button->setDataSource(source);
    button->setEmptyError(emptyError);
    return button;
}

vcl::DBGrid* boundGrid(vcl::Component* form, const char* name, vcl::WinControl* parent, vcl::DataSource* source) {
    auto* grid = make<vcl::DBGrid>(form, name);
    // Only a parent and no bounds: the client alignment below decides the size.
    grid->setParent(parent);
    grid->setAlign(vcl::Align::Client);
    grid->setColor(vcl::clInfoBk);
    grid->setFont(regularFont());
    grid->setDataSource(source);
    return grid;
}

void gridColumn(vcl::DBGrid& grid, const char* field, int width, bool readOnly) {
    // Kept as a reference so that the width and read-only setting reach the grid's own column, not
    // a copy.
    vcl::Column& column = grid.addColumn(field);
    column.setWidth(width);
    column.setReadOnly(readOnly);
}

}  // namespace zta07300
