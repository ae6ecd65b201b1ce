// Which sample warehouse and location controls can be used, from the control record's
// sample-location flag and the branch's stock flags.
#include "cli_ZTA07300.h"
#include "host/forms/BtnPesquisa.h"
#include "resources/Fields.h"
#include "vcl/Label.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBEdit.h"

using zta07300::flagOn;

void TfrmParamZTA::controlaAlmoxLocal() {
    const bool locating = flagOn(*cdsControle, "IDCONTROLOCAL");
    const bool warehouses = locating && flagOn(*cdsControlEstq, "IDUTILALMOX");
    const bool locations = locating && flagOn(*cdsControlEstq, "IDUTILLCESTQ");
    lblAlmox->setEnabled(warehouses);
    dbeCdAlmox->setEnabled(warehouses);
    btpAlmox->setEnabled(warehouses);
    lblLocal->setEnabled(locations);
    dbeCdLocal->setEnabled(locations);
    btpLocal->setEnabled(locations);
}
