#include "host/forms/Procurar.h"

#include "vcl/Application.h"
#include "vcl/DialogService.h"
#include "vcl/Exceptions.h"
#include "vcl/data/DataSet.h"

namespace host::Procurar {

void Procura(vcl::DataSet& dataSet) {
    if (!dataSet.active()) throw vcl::Exception("Não há registros para procurar.");
    vcl::application().dialogs().findRecord(dataSet);
}

}  // namespace host::Procurar
