/*
 * Connects one control to a data source and turns its events into virtual hooks. active_ and
 * editing_ cache the dataset's state, so activeChanged() and editingChanged() run only when these
 * flags flip.
 */
#include "vcl/data/DataLink.h"

#include <algorithm>

namespace vcl {

DataLink::~DataLink() {
    if (dataSource_) std::erase(dataSource_->links_, this);
}

void DataLink::setDataSource(DataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) std::erase(dataSource_->links_, this);
    dataSource_ = source;
    if (dataSource_) dataSource_->links_.push_back(this);
    updateState();
    // Between two browsing sources neither flag changes, so this call is what reports the new
    // data.
    if (active_) layoutChanged();
}

bool DataLink::edit() {
    if (dataSource_) dataSource_->edit();
    // The state events raised inside edit() have already updated editing_; it is also true if
    // editing was under way.
    return editing_;
}

void DataLink::updateState() {
    const DataSetState state = dataSource_ ? dataSource_->state() : DataSetState::Inactive;
    const bool active = state != DataSetState::Inactive;
    const bool editing = isEditing(state);
    if (active != active_) {
        active_ = active;
        activeChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        editingChanged();
    }
}

void DataLink::dataEvent(DataEvent event, Field* field) {
    switch (event) {
        case DataEvent::StateChange: return updateState();
        case DataEvent::FieldChange:
        case DataEvent::RecordChange: return recordChanged(field);
        case DataEvent::UpdateRecord: return updateData();
        case DataEvent::FocusControl: return focusControl(*field);
        case DataEvent::LayoutChange: return layoutChanged();
    }
}

}  // namespace vcl
