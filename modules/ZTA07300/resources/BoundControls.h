#pragma once
// Helpers for the form's data-aware controls and search buttons.
#include <string_view>

#include "vcl/Graphics.h"

namespace vcl {
class Component;
class Control;
class DataSource;
class DBCheckBox;
class DBEdit;
class DBGrid;
class WinControl;
}  // namespace vcl

namespace host {
class TBtnPesquisa;
}

namespace zta07300 {

// A bound edit in the regular font.
vcl::DBEdit* boundEdit(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                       vcl::DataSource* source, const char* field);
// A display-only bound edit: disabled, not a tab stop, button-face colour.
vcl::DBEdit* displayEdit(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                         vcl::DataSource* source, const char* field);
// A bound flag box: "S" when ticked, the unchecked values when cleared.
vcl::DBCheckBox* flagBox(vcl::Component* form, const char* name, vcl::WinControl* parent, const vcl::Bounds& bounds,
                         std::string_view caption, vcl::DataSource* source, const char* field,
                         const char* unchecked = "N;NULL");
// A host search button tied to the box it fills, searching the data source under the title.
host::TBtnPesquisa* searchButton(vcl::Component* form, const char* name, vcl::WinControl* parent,
                                 const vcl::Bounds& bounds, vcl::Control* associate, const char* title,
                                 vcl::DataSource* source, const char* emptyError);
// A grid over the data source filling its parent, with the info-tip background and regular text.
vcl::DBGrid* boundGrid(vcl::Component* form, const char* name, vcl::WinControl* parent, vcl::DataSource* source);
// A column of the grid with its width; its title is the field's label.
void gridColumn(vcl::DBGrid& grid, const char* field, int width, bool readOnly = false);

}  // namespace zta07300
