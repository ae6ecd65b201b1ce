#pragma once
// DataSource: joins a dataset to the data links of the controls that show it and tells the form
// what the dataset does. OnStateChange runs on every state change (also inactive -> browse when
// data is loaded, and when the source is given another dataset); OnDataChange runs when a field
// is written (with the field) and when the record moves or is shown anew (with null); OnUpdateData
// at the update-record step before a post. The links hear of each change before these events.
// While the source is inactive only state changes are passed on.
#include <functional>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/data/DataSet.h"

namespace vcl {

class DataLink;

using DataChangeEvent = std::function<void(Component* sender, Field* field)>;

class DataSource : public Component {
public:
    explicit DataSource(Component* owner = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    // The dataset's state; inactive without a dataset.
    DataSetState state() const { return state_; }
    // When on (the default), bound controls put a browsing dataset into edit when the user types.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // Puts a browsing dataset into edit when autoEdit is on.
    void edit();

    NotifyEvent onStateChange;
    DataChangeEvent onDataChange;
    NotifyEvent onUpdateData;

private:
    friend class DataSet;
    friend class DataLink;
    void dataEvent(DataEvent event, Field* field);
    void updateState();
    void notifyLinks(DataEvent event, Field* field);

    DataSet* dataSet_ = nullptr;
    DataSetState state_ = DataSetState::Inactive;
    bool autoEdit_ = true;
    std::vector<DataLink*> links_;
};

}  // namespace vcl
