/*
 * Passes events from one dataset on to the links attached to it, then to its own handlers. It
 * caches the dataset's state, so links hear of a state only when it differs from the last one
 * reported.
 */
#include "vcl/data/DataSource.h"

#include <algorithm>

#include "vcl/data/DataLink.h"

namespace vcl {

DataSource::DataSource(Component* owner) : Component(owner) {}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->detach(*this);
    for (DataLink* link : links_) link->dataSource_ = nullptr;
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->detach(*this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->attach(*this);
    updateState();
    // Two datasets in the same state give no StateChange, so LayoutChange tells the links about
    // the swap.
    notifyLinks(DataEvent::LayoutChange, nullptr);
}

void DataSource::edit() {
    if (autoEdit_ && dataSet_ && dataSet_->state() == DataSetState::Browse) dataSet_->edit();
}

void DataSource::notifyLinks(DataEvent event, Field* field) {
    const std::vector<DataLink*> links = links_;  // a handler may remove a control
    // The copy may name links already removed, hence the lookup before each call.
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->dataEvent(event, field);
}

void DataSource::updateState() {
    const DataSetState state = dataSet_ ? dataSet_->state() : DataSetState::Inactive;
    if (state == state_) return;
    state_ = state;
    notifyLinks(DataEvent::StateChange, nullptr);
    if (onStateChange) onStateChange(this);
}

void DataSource::dataEvent(DataEvent event, Field* field) {
    if (event == DataEvent::StateChange) return updateState();
    // Closing sets the state first, so the RecordChange that close() sends afterwards stops here.
    if (state_ == DataSetState::Inactive) return;
    notifyLinks(event, field);
    switch (event) {
        case DataEvent::FieldChange:
        case DataEvent::RecordChange:
        case DataEvent::LayoutChange:
            if (onDataChange) onDataChange(this, field);
            break;
        case DataEvent::UpdateRecord:
            if (onUpdateData) onUpdateData(this);
            break;
        default: break;
    }
}

}  // namespace vcl
