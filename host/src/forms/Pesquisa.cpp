/*
 * Lets the user pick a record in a search dialog and reports whether one was chosen. The dataset's
 * current row carries the choice, so a cancelled search can put the starting row back.
 */
#include "host/forms/Pesquisa.h"

#include "vcl/Application.h"
#include "vcl/DialogService.h"
#include "vcl/Exceptions.h"
#include "vcl/Texts.h"
#include "vcl/data/DataSource.h"

namespace host::Pesquisa {

// "Clientes|Nenhum cliente" gives both texts; without a bar the whole is the title and the
// library's standard text is used.
Titles splitTitles(std::string_view titleAndEmptyText) {
    const auto bar = titleAndEmptyText.find('|');
    if (bar == std::string_view::npos)
        return {std::string(titleAndEmptyText), std::string(vcl::libText(vcl::LibText::SearchEmpty))};
    return {std::string(titleAndEmptyText.substr(0, bar)), std::string(titleAndEmptyText.substr(bar + 1))};
}

bool Pesquisar_Plus(vcl::DataSource& source, std::string_view titleAndEmptyText, bool emptyAsError,
                    bool restoreOnCancel) {
    vcl::DataSet* dataSet = source.dataSet();
    const Titles titles = splitTitles(titleAndEmptyText);
    if (!dataSet || !dataSet->active()) throw vcl::Exception("Pesquisa \"" + titles.title + "\" sem dados abertos.");
    if (emptyAsError && dataSet->isEmpty()) {
        vcl::messageDlg(titles.emptyText, vcl::MsgDlgType::Error, {vcl::MsgDlgBtn::OK});
        return false;
    }
    const int startRow = dataSet->recNo();
    if (vcl::application().dialogs().search(source, titles.title, titles.emptyText)) return true;
    // A starting row of 0 or less is no position to return to, and an unmoved dataset is left
    // alone.
    if (restoreOnCancel && startRow > 0 && dataSet->recNo() != startRow) dataSet->setRecNo(startRow);
    return false;
}

}  // namespace host::Pesquisa
