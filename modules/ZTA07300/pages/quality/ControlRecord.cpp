// The events of the control record: one record per branch, keyed by the branch field; a cancel
// also drops whatever the change log still holds.
#include "cli_ZTA07300.h"
#include "vcl/Exceptions.h"
#include "vcl/data/ClientDataSet.h"

void TfrmParamZTA::wireControlRecordEvents() {
    cdsControle->beforeInsert = handler(&TfrmParamZTA::cdsControleBeforeInsert);
    cdsControle->onNewRecord = handler(&TfrmParamZTA::cdsControleNewRecord);
    cdsControle->beforePost = handler(&TfrmParamZTA::cdsControleBeforePost);
    cdsControle->afterPost = handler(&TfrmParamZTA::cdsControleAfterPost);
    cdsControle->afterCancel = handler(&TfrmParamZTA::cdsControleAfterCancel);
    cdsControle->afterDelete = handler(&TfrmParamZTA::cdsControleAfterDelete);
}

void TfrmParamZTA::cdsControleBeforeInsert(vcl::DataSet& dataSet) {
    if (!dataSet.isEmpty()) vcl::Abort();
}

void TfrmParamZTA::cdsControleNewRecord(vcl::DataSet& dataSet) {
    dataSet.fieldByName("CDFILIAL").setAsString(branch());
}

void TfrmParamZTA::cdsControleAfterCancel(vcl::DataSet&) { cdsControle->cancelUpdates(); }
