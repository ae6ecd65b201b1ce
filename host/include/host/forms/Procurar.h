#pragma once
// Procurar: the host's record finder. The user finds a row of the dataset by a field's value
// and the dataset goes to it; shown through the dialog service.
namespace vcl {
class DataSet;
}

namespace host::Procurar {

// A dataset that is not open throws vcl::Exception before the finder opens.
void Procura(vcl::DataSet& dataSet);

}  // namespace host::Procurar
