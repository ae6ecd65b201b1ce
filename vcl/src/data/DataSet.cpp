/*
 * Keeps a cursor over the rows in store_ and a single edit buffer for the current row. edit() and
 * insert() fill buffer_, setFieldValue() changes it, and post() first collects pending text from
 * the controls, then writes the buffer to the store. Moves go through checkBrowseMode(), which
 * posts a changed row and cancels an untouched one before the cursor leaves it. Changes of state,
 * row or field reach the controls as events through the attached sources.
 */
#include "vcl/data/DataSet.h"

#include <algorithm>

#include "strings/Names.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/DatabaseError.h"
#include "vcl/Texts.h"

namespace vcl {

DataSet::DataSet(Component* owner) : Component(owner) {}

DataSet::~DataSet() {
    for (DataSource* source : sources_) source->dataSet_ = nullptr;
}

void DataSet::fail(const std::string& message) const { databaseError(message, this); }

void DataSet::checkActive() const {
    if (!active()) fail(std::string(libText(LibText::DataSetClosed)));
}

// The new field's index is its position in fields_, which is also its column in buffer_ and
// store_; fields can therefore be added only while closed.
Field& DataSet::addField(std::string name, wire::FieldType type, int size) {
    if (active()) fail(std::string(libText(LibText::DataSetOpen)));
    if (findField(name)) fail(libText(LibText::DuplicateField, {name}));
    fields_.push_back(std::make_unique<Field>(*this, fieldCount(), std::move(name), type, size));
    return *fields_.back();
}

Field* DataSet::findField(std::string_view name) const {
    for (const auto& f : fields_)
        if (strings::sameName(f->fieldName(), name)) return f.get();
    return nullptr;
}

Field& DataSet::fieldByName(std::string_view name) const {
    if (Field* f = findField(name)) return *f;
    fail(libText(LibText::FieldNotFound, {name}));
}

std::vector<wire::FieldDef> DataSet::fieldDefs() const {
    std::vector<wire::FieldDef> defs;
    defs.reserve(fields_.size());
    for (const auto& f : fields_) defs.push_back({f->fieldName(), f->dataType(), f->size()});
    return defs;
}

// Needs a closed dataset, since addField() refuses an open one after the old fields are already
// gone. Field pointers handed out earlier become invalid.
void DataSet::redefineFields(const std::vector<wire::FieldDef>& defs) {
    fields_.clear();
    for (const auto& d : defs) addField(d.name, d.type, d.size);
    dataEvent(DataEvent::LayoutChange);
}

void DataSet::attach(DataSource& source) { sources_.push_back(&source); }

void DataSet::detach(DataSource& source) { std::erase(sources_, &source); }

void DataSet::dataEvent(DataEvent event, Field* field) {
    const std::vector<DataSource*> sources = sources_;  // a handler may detach a source
    // A source gone from sources_ may be destroyed, so each is looked up before the call.
    for (DataSource* source : sources)
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->dataEvent(event, field);
}

void DataSet::setState(DataSetState state) {
    if (state_ == state) return;
    state_ = state;
    dataEvent(DataEvent::StateChange);
}

void DataSet::resetEdges() { bof_ = eof_ = isEmpty(); }

void DataSet::open() {
    if (active()) return;
    if (fields_.empty()) fail(std::string(libText(LibText::MissingDataPacket)));
    current_ = 0;
    bof_ = true;
    eof_ = isEmpty();
    setState(DataSetState::Browse);
    dataEvent(DataEvent::RecordChange);
    fire(afterScroll);
}

// Drops an unfinished edit without posting it, and empties the store.
void DataSet::close() {
    if (!active()) return;
    buffer_.clear();
    modified_ = false;
    store_.clear();
    current_ = 0;
    resetEdges();
    setState(DataSetState::Inactive);
    dataEvent(DataEvent::RecordChange);
}

void DataSet::load(RowTable rows) {
    close();
    store_.replace(std::move(rows));
    open();
}

// Removing the last of three rows leaves current 2 with size 2, so the cursor goes to index 1.
void DataSet::resync(std::size_t current) {
    current_ = isEmpty() ? 0 : std::min(current, store_.size() - 1);
    resetEdges();
    dataEvent(DataEvent::RecordChange);
}

wire::Value DataSet::fieldValue(const Field& field) const {
    const auto i = static_cast<std::size_t>(field.index());
    if (!active() || isEmpty()) return wire::Null{};
    // shown_ lets a control read another row while one is being edited; buffer_ holds values only
    // for current_.
    const std::size_t row = shown_.value_or(current_);
    if (isEditing(state_) && row == current_) return buffer_[i];
    return store_.value(row, i);
}

void DataSet::setFieldValue(Field& field, wire::Value value) {
    if (!isEditing(state_) || (shown_ && *shown_ != current_)) fail(std::string(libText(LibText::NotEditing)));
    if (field.readOnly()) fail(libText(LibText::FieldReadOnly, {field.fieldName()}));
    buffer_[static_cast<std::size_t>(field.index())] = std::move(value);
    modified_ = true;
    dataEvent(DataEvent::FieldChange, &field);
}

void DataSet::focusControl(Field& field) { dataEvent(DataEvent::FocusControl, &field); }

// Puts back the earlier shown_ rather than clearing it, so calls can nest, also when show()
// throws.
void DataSet::withActiveRecord(std::size_t index, const std::function<void()>& show) const {
    const auto previous = shown_;
    shown_ = index;
    try {
        show();
    } catch (...) {
        shown_ = previous;
        throw;
    }
    shown_ = previous;
}

void DataSet::updateRecord() {
    if (!isEditing(state_)) fail(std::string(libText(LibText::NotEditing)));
    dataEvent(DataEvent::UpdateRecord);
}

void DataSet::checkBrowseMode() {
    checkActive();
    if (!isEditing(state_)) return;
    // Typed text may set modified_ only now, so the test has to come after this call.
    updateRecord();
    if (modified_)
        write();
    else
        cancel();
}

void DataSet::scrollTo(std::size_t index, bool atBof, bool atEof) {
    fire(beforeScroll);
    current_ = index;
    bof_ = atBof;
    eof_ = atEof;
    dataEvent(DataEvent::RecordChange);
    fire(afterScroll);
}

void DataSet::first() {
    checkBrowseMode();
    scrollTo(0, true, isEmpty());
}

void DataSet::last() {
    checkBrowseMode();
    scrollTo(isEmpty() ? 0 : store_.size() - 1, isEmpty(), true);
}

// With three rows and the cursor at index 2, moveBy(1) gives target 3: the index is clamped back
// to 2 and eof_ is set. Arriving at index 2 from 1 leaves eof_ false. The arithmetic is signed, so
// a step up from 0 gives -1 and sets bof_.
void DataSet::moveBy(int distance) {
    checkBrowseMode();
    const auto target = static_cast<std::ptrdiff_t>(current_) + distance;
    const auto lastIndex = static_cast<std::ptrdiff_t>(store_.size()) - 1;
    const auto index = std::clamp<std::ptrdiff_t>(target, 0, std::max<std::ptrdiff_t>(lastIndex, 0));
    scrollTo(static_cast<std::size_t>(index), isEmpty() || target < 0, isEmpty() || target > lastIndex);
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

void DataSet::setRecNo(int recNo) {
    checkBrowseMode();
    // Keeps clamp() from getting the reversed range 1 to 0.
    if (isEmpty()) return;
    scrollTo(static_cast<std::size_t>(std::clamp(recNo, 1, recordCount()) - 1), false, false);
}

bool DataSet::locate(std::string_view fieldName, const wire::Value& value) {
    // An unknown name fails here, before any pending edit is posted.
    const auto column = static_cast<std::size_t>(fieldByName(fieldName).index());
    checkBrowseMode();
    for (std::size_t row = 0; row < store_.size(); ++row) {
        if (!store_.holds(row, column, value)) continue;
        scrollTo(row, false, false);
        return true;
    }
    return false;
}

void DataSet::beginInsert(bool atEnd) {
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    beforeInsert_ = current_;
    // With three rows and the cursor at 1, insert() opens the new row at 1 and append() at 3.
    current_ = atEnd || isEmpty() ? store_.size() : current_;
    buffer_.assign(fields_.size(), wire::Null{});
    store_.insertPending(current_, buffer_);
    bof_ = eof_ = false;
    setState(DataSetState::Insert);
    try {
        fire(onNewRecord);
    } catch (...) {
        store_.discardPending(current_);
        buffer_.clear();
        current_ = beforeInsert_;
        setState(DataSetState::Browse);
        resync(current_);
        throw;
    }
    // Values set by onNewRecord do not count as changes, so a row left otherwise untouched is
    // cancelled, not posted.
    modified_ = false;
    dataEvent(DataEvent::RecordChange);
    fire(afterInsert);
    fire(afterScroll);
}

void DataSet::insert() { beginInsert(false); }
void DataSet::append() { beginInsert(true); }

void DataSet::edit() {
    checkActive();
    if (isEditing(state_)) return;
    if (isEmpty()) return insert();
    fire(beforeEdit);
    // Filled before the state changes, because fieldValue() reads buffer_ once the state is an
    // editing one.
    buffer_ = store_.values(current_);
    modified_ = false;
    setState(DataSetState::Edit);
    dataEvent(DataEvent::RecordChange);
    fire(afterEdit);
}

void DataSet::post() {
    updateRecord();
    write();
}

void DataSet::write() {
    fire(beforePost);
    store_.write(current_, std::move(buffer_));
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    dataEvent(DataEvent::RecordChange);
    fire(afterPost);
}

void DataSet::cancel() {
    if (!isEditing(state_)) return;
    fire(beforeCancel);
    if (state_ == DataSetState::Insert) {
        store_.discardPending(current_);
        // After an append from row 0 the cursor returns to 0, not to the last row.
        current_ = beforeInsert_;
    }
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    resync(current_);
    fire(afterCancel);
}

void DataSet::deleteRecord() {
    checkActive();
    // The new row exists only as a pending one, so cancelling removes it.
    if (state_ == DataSetState::Insert) return cancel();
    if (isEmpty()) fail(std::string(libText(LibText::DataSetEmpty)));
    fire(beforeDelete);
    fire(beforeScroll);
    store_.remove(current_);
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    resync(current_);
    fire(afterDelete);
    fire(afterScroll);
}

}  // namespace vcl
