#pragma once
// DataSet: rows in memory, read and written through fields, with the states inactive, browse,
// edit and insert, the original platform's events, and data sources told of every change.
//
// The operations and the order of their events (a before-event that throws, e.g. vcl::Abort(),
// cancels the operation, leaves the dataset as it was and passes the exception on):
//   insert/append: [pending edit: update-record step, then post when modified or cancel when
//                  not], BeforeInsert, BeforeScroll, state insert, OnNewRecord, AfterInsert,
//                  AfterScroll. The new row stands before the current one (insert) or last
//                  (append); values set by OnNewRecord do not make the row modified, and if
//                  OnNewRecord throws the row is removed and the dataset is back in browse.
//   edit:          BeforeEdit, state edit, AfterEdit. Nothing while editing or inserting; on an
//                  empty dataset edit inserts, as the original platform does.
//   post:          update-record step (data links write their text), BeforePost, write, state
//                  browse, AfterPost. Throws NotEditing (vcl/Texts.h) in browse.
//   cancel:        BeforeCancel, discard, state browse, AfterCancel. Nothing in browse.
//   deleteRecord:  BeforeDelete, BeforeScroll, remove, state browse, AfterDelete, AfterScroll.
//                  While inserting it cancels the new row instead; a pending edit is discarded.
//   first/next/prior/last/setRecNo/locate: [pending edit: as insert], BeforeScroll, move,
//                  AfterScroll.
//   open:          state browse, AfterScroll. close: state inactive; the rows are dropped.
// Loading new rows (load, for derived datasets that have checked them) goes through inactive
// and browse like close and open.
//
// Every change is also kept in the change log (RecordStore); ClientDataSet shows it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Component.h"
#include "vcl/data/Field.h"
#include "vcl/data/RecordStore.h"

namespace vcl {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };
inline bool isEditing(DataSetState s) { return s == DataSetState::Edit || s == DataSetState::Insert; }

// What a dataset tells its data sources and, through them, their data links.
enum class DataEvent {
    FieldChange,   // a field of the active record was written (the field is given)
    RecordChange,  // the active record, or the rows around it, changed: show them again
    StateChange,
    UpdateRecord,  // a post is coming: controls write their pending text into the fields
    FocusControl,  // a field asks the controls showing it to take the focus (the field is given)
    LayoutChange,  // the fields were defined anew
};

class DataSet;
using DataSetNotifyEvent = std::function<void(DataSet& dataSet)>;

class DataSet : public Component {
public:
    explicit DataSet(Component* owner = nullptr);
    ~DataSet() override;

    // Fields, in order; defined while the dataset is closed.
    Field& addField(std::string name, wire::FieldType type, int size = 0);
    Field& addStringField(std::string name, int size) {
        return addField(std::move(name), wire::FieldType::String, size);
    }
    Field& addFloatField(std::string name) { return addField(std::move(name), wire::FieldType::Float); }
    Field& addDateTimeField(std::string name) { return addField(std::move(name), wire::FieldType::DateTime); }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(static_cast<std::size_t>(index)); }
    // Letter case ignored. findField gives null, fieldByName throws FieldNotFound.
    Field* findField(std::string_view name) const;
    Field& fieldByName(std::string_view name) const;
    std::vector<wire::FieldDef> fieldDefs() const;

    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    // Opens on the rows it holds (none unless loaded); needs fields.
    void open();
    void close();

    // While inserting the new row counts: the dataset is not empty.
    bool isEmpty() const { return store_.size() == 0; }
    int recordCount() const { return static_cast<int>(store_.size()); }
    // Position of the active record from 1; 0 when empty.
    int recNo() const { return isEmpty() ? 0 : static_cast<int>(current_) + 1; }
    void setRecNo(int recNo);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void next();
    void prior();
    void last();
    void moveBy(int distance);
    // Moves to the first row whose field holds exactly this value; false (and no move) if none.
    bool locate(std::string_view fieldName, const wire::Value& value);

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // A field was written since edit or insert began.
    bool modified() const { return modified_; }
    // The update-record step: data links write their pending text into the fields.
    void updateRecord();
    // Posts a pending edit when it was modified and cancels it otherwise.
    void checkBrowseMode();

    DataSetNotifyEvent beforeInsert, afterInsert, onNewRecord;
    DataSetNotifyEvent beforeEdit, afterEdit;
    DataSetNotifyEvent beforePost, afterPost;
    DataSetNotifyEvent beforeCancel, afterCancel;
    DataSetNotifyEvent beforeDelete, afterDelete;
    DataSetNotifyEvent beforeScroll, afterScroll;

    // Used by fields: the value of the active record (the edit buffer while editing).
    wire::Value fieldValue(const Field& field) const;
    void setFieldValue(Field& field, wire::Value value);
    void focusControl(Field& field);

    // Field reads show row `index` (from 0) while `show` runs; grids draw their rows this way
    // without moving the cursor.
    void withActiveRecord(std::size_t index, const std::function<void()>& show) const;

protected:
    const RecordStore& store() const { return store_; }
    RecordStore& store() { return store_; }
    // New rows, in field order and already checked: goes through inactive and browse.
    void load(RowTable rows);
    // Replaces every field (the dataset must be closed).
    void redefineFields(const std::vector<wire::FieldDef>& defs);
    // Puts the cursor back after the store changed underneath and shows the rows again.
    void resync(std::size_t current);
    [[noreturn]] void fail(const std::string& message) const;

private:
    friend class DataSource;
    void attach(DataSource& source);
    void detach(DataSource& source);
    void dataEvent(DataEvent event, Field* field = nullptr);
    void setState(DataSetState state);
    void fire(const DataSetNotifyEvent& event) {
        if (event) event(*this);
    }
    void checkActive() const;
    void beginInsert(bool atEnd);
    // The rest of a post once the update-record step ran.
    void write();
    void scrollTo(std::size_t index, bool atBof, bool atEof);
    void resetEdges();

    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<DataSource*> sources_;
    RecordStore store_;
    DataSetState state_ = DataSetState::Inactive;
    std::size_t current_ = 0;
    std::size_t beforeInsert_ = 0;  // the current row before an insert, restored by cancel
    wire::Row buffer_;              // the active record while editing or inserting
    bool modified_ = false;
    bool bof_ = true;
    bool eof_ = true;
    mutable std::optional<std::size_t> shown_;  // row shown by withActiveRecord
};

}  // namespace vcl
