/*
 * Opens the find dialog on a dataset, throwing first if the dataset is not active, so the dialog
 * is never asked to search closed data.
 */
#include "host/forms/Procurar.h"

#include "vcl/Application.h"
#include "vcl/DialogService.h"
#include "vcl/Exceptions.h"
#include "vcl/Texts.h"
#include "vcl/data/DataSet.h"

namespace host::Procurar {

void Procura(vcl::DataSet& dataSet) {
    if (!dataSet.active()) throw vcl::Exception(std::string(vcl::libText(vcl::LibText::FindNothingToSearch)));
    vcl::application().dialogs().findRecord(dataSet);
}

}  // namespace host::Procurar
