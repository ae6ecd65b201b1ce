// The events of the control record: one record per branch, keyed by the branch field; a cancel
// also drops whatever the change log still holds.
#include "cli_ZTA07300.h"
#include "vcl/Exceptions.h"
#include "vcl/data/ClientDataSet.h"

void TfrmParamZTA::wireControlRecordEvents() {
    cdsControle->beforeInsert = [this](vcl::DataSet& dataSet) { cdsControleBeforeInsert(dataSet); };
    cdsControle->onNewRecord = [this](vcl::DataSet& dataSet) { cdsControleNewRecord(dataSet); };
    cdsControle->beforePost = [this](vcl::DataSet& dataSet) { cdsControleBeforePost(dataSet); };
    cdsControle->afterPost = [this](vcl::DataSet& dataSet) { cdsControleAfterPost(dataSet); };
    cdsControle->afterCancel = [this](vcl::DataSet& dataSet) { cdsControleAfterCancel(dataSet); };
    cdsControle->afterDelete = [this](vcl::DataSet& dataSet) { cdsControleAfterDelete(dataSet); };
}

void TfrmParamZTA::cdsControleBeforeInsert(vcl::DataSet& dataSet) {
    if (!dataSet.isEmpty()) vcl::Abort();
}

void TfrmParamZTA::cdsControleNewRecord(vcl::DataSet& dataSet) {
    dataSet.fieldByName("CDFILIAL").setAsString(branch());
}

void TfrmParamZTA::cdsControleAfterCancel(vcl::DataSet&) { cdsControle->cancelUpdates(); }
