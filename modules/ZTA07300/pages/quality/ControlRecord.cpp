// The events of the control record.
#include "cli_ZTA07300.h"
#include "vcl/Exceptions.h"
#include "vcl/data/DataSet.h"

void TfrmParamZTA::cdsControleBeforeInsert(vcl::DataSet& dataSet) {
    if (!dataSet.isEmpty()) vcl::Abort();
}
