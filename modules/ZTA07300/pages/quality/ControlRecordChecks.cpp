// The checks that run before the control record is posted, and the null-field list that goes
// with its save.
#include "PKG_ZTA07300.h"
#include "cli_ZTA07300.h"
#include "resources/Fields.h"
#include "vcl/PageControl.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"

using zta07300::flagOn;

namespace {

bool nullOrEmpty(const vcl::Field& field) { return field.isNull() || field.text().empty(); }

// The names of the record's null or empty fields in dataset order, each followed by "|".
std::string nullFields(const vcl::DataSet& dataSet) {
    std::string list;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (nullOrEmpty(dataSet.field(i))) list += dataSet.field(i).fieldName() + "|";
    return list;
}

void defaultToNo(vcl::DataSet& dataSet, const char* flag) {
    vcl::Field& field = dataSet.fieldByName(flag);
    if (nullOrEmpty(field)) field.setAsString("N");
}

}  // namespace

void TfrmParamZTA::cdsControleBeforePost(vcl::DataSet& dataSet) {
    Vd_Filial(true);
    // A branch that locates its samples must name where, as far as it works with warehouses and
    // locations at all.
    const bool locating = dbcControlaLocal->checked();
    if (locating && flagOn(*cdsControlEstq, "IDUTILALMOX")) {
        controlaAlmoxLocal();
        Vd_Almoxarifado(true);
    }
    if (locating && flagOn(*cdsControlEstq, "IDUTILLCESTQ")) {
        Vd_Local(true);
        controlaAlmoxLocal();
    }
    Vd_Quimico(false);

    // The list names the flags defaulted below: it is built from the record as the user left it.
    stControle_CamposNull = nullFields(dataSet);
    defaultToNo(dataSet, "IDCERPRACABDANFE");
    defaultToNo(dataSet, "IDFICHAEMERDANFE");

    // The control branch is checked on the page that shows it; a direct switch, so the page-change
    // handlers do not run.
    if (pgcPadrao->activePage() != tshAna) pgcPadrao->setActivePage(tshAna);
    readOperationTypesOfBranch();
    Vd_FiliCtrl(flagOn(dataSet, "IDUTILCONTANAUNI"));
}
