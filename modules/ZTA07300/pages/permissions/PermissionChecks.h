#pragma once
// Helpers of the permission pages' checks and searches.
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "resources/MessageTable.h"
#include "shell/Focus.h"

namespace host {
class TADOIBQuery;
class TMessages;
}  // namespace host

namespace vcl {
class DataSet;
class DataSource;
class Field;
class PageControl;
class TabSheet;
}  // namespace vcl

namespace zta07300 {

// Where a failed check of a row's field puts the focus (with FocusBackOnFailure): the page becomes
// the active page and the field's grid column takes the focus.
std::function<void()> showColumn(vcl::PageControl& pages, vcl::TabSheet& page, vcl::Field& field);

// Opens the lookup on all its rows (its one parameter cleared) in the host's search window, titled
// "title|empty-list text"; a chosen row's fields go into the row being entered, each pair naming the
// row's field and the lookup's.
void searchInto(host::TADOIBQuery& lookup, const char* parameter, vcl::DataSource& source, std::string_view titles,
                vcl::DataSet& row, std::initializer_list<std::pair<const char*, const char*>> copies);

}  // namespace zta07300
