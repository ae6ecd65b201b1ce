#pragma once
// Procurar: the host's record finder. The user finds a row of the dataset by a field's value
// and the dataset goes to it; shown through the dialog service.
#include <vector>

#include "vcl/DialogService.h"

namespace vcl {
class DataSet;
}

namespace host::Procurar {

// The fields the finder offers: the dataset's visible fields, each by the title of the column that
// shows it in a grid of the dataset's owner, else by its display label.
std::vector<vcl::FindChoice> findChoices(const vcl::DataSet& dataSet);

// A dataset that is not open throws vcl::Exception before the finder opens.
void Procura(vcl::DataSet& dataSet);

}  // namespace host::Procurar
