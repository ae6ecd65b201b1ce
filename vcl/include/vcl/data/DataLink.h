#pragma once
// DataLink: how a control hears of its data source's dataset. Derived links override the hooks;
// a link is told when the dataset opens or closes (activeChanged), starts or stops editing
// (editingChanged), when the record changes (recordChanged, with the field written or null for
// the whole record), at the update-record step before a post (updateData) and when a field asks
// for the focus (focusControl).
#include "vcl/data/DataSource.h"

namespace vcl {

class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return dataSource_; }
    void setDataSource(DataSource* source);
    DataSet* dataSet() const { return dataSource_ ? dataSource_->dataSet() : nullptr; }
    bool active() const { return active_; }
    bool editing() const { return editing_; }
    // Puts the dataset into edit through the data source; whether it is editing afterwards.
    // Exceptions of the dataset's events (an abort in BeforeEdit) pass.
    virtual bool edit();

protected:
    virtual void activeChanged() {}
    virtual void editingChanged() {}
    virtual void recordChanged(Field* /*field*/) {}
    virtual void updateData() {}
    virtual void focusControl(Field& /*field*/) {}
    virtual void layoutChanged() { recordChanged(nullptr); }

private:
    friend class DataSource;
    void dataEvent(DataEvent event, Field* field);
    void updateState();

    DataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
};

}  // namespace vcl
