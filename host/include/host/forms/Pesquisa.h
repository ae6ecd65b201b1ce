#pragma once
// Pesquisa: the host's search window over a data source, shown through the dialog service. The
// window lists the dataset's rows with one column per visible field, headed by the field's label
// and as wide as its display width; the user picks a row or cancels.
#include <string>
#include <string_view>

namespace vcl {
class DataSource;
}

namespace host::Pesquisa {

// The window's title and the text it shows for an empty list, from "title|empty text". Without a
// bar the whole text is the title and the empty-list text is "Nenhum registro encontrado.".
struct Titles {
    std::string title;
    std::string emptyText;
};
Titles splitTitles(std::string_view titleAndEmptyText);

// Opens the search window on the data source's dataset; true when a row was chosen, with the
// data source on it. emptyAsError: an empty list shows the empty-list text as an error message
// instead of opening the window (and gives false). restoreOnCancel: when nothing is chosen the
// dataset goes back to the row it was on. A data source without an open dataset throws
// vcl::Exception.
bool Pesquisar_Plus(vcl::DataSource& source, std::string_view titleAndEmptyText, bool emptyAsError,
                    bool restoreOnCancel);
// The same window under the other name the screens call.
inline bool Pesquisar(vcl::DataSource& source, std::string_view titleAndEmptyText, bool emptyAsError,
                      bool restoreOnCancel) {
    return Pesquisar_Plus(source, titleAndEmptyText, emptyAsError, restoreOnCancel);
}

}  // namespace host::Pesquisa
