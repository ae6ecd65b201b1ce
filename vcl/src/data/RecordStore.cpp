/*
 * Keeps a table of rows together with the changes made to it, so these can be sent, accepted or
 * undone. Loaded rows stay in the compact loaded_ table, and a Record refers to its row there
 * until it needs values of its own; an Own entry then holds the current and original values, the
 * kind of change and its log number. Deleted rows move to deleted_. From these, delta() lists the
 * changes, merge() accepts them and cancelAll() takes them back, while changeCount_ follows their
 * number.
 */
#include "vcl/data/RecordStore.h"

#include <algorithm>

namespace vcl {

void RecordStore::replace(RowTable rows) {
    loaded_ = std::move(rows);
    records_ = std::vector<Record>(loaded_.size());
    owns_.clear();
    freeOwns_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i) records_[i].loaded = static_cast<std::uint32_t>(i);
    deleted_.clear();
    changeCount_ = 0;
    renumber();
}

void RecordStore::renumber() {
    // Positions are the order cancelAll() restores. Edits in between leave them alone, so they may
    // have gaps until the next load or merge.
    for (std::size_t i = 0; i < records_.size(); ++i) records_[i].position = static_cast<std::uint32_t>(i);
}

std::uint32_t RecordStore::keep(Own own) {
    // Freed places are reused and owns_ never shrinks here, because records refer to their entries
    // by index and erasing one would shift the others.
    if (freeOwns_.empty()) {
        owns_.push_back(std::move(own));
        return static_cast<std::uint32_t>(owns_.size() - 1);
    }
    const std::uint32_t place = freeOwns_.back();
    freeOwns_.pop_back();
    owns_[place] = std::move(own);
    return place;
}

void RecordStore::release(Record& r) {
    if (r.own == noOwn) return;
    // Overwriting the entry drops its values now; only the place itself waits for reuse.
    owns_[r.own] = Own{};
    freeOwns_.push_back(r.own);
    r.own = noOwn;
}

RecordStore::Own& RecordStore::own(Record& r) {
    // Copies the loaded row on first need. The row still counts as Unchanged, so having an Own
    // does not mean having been edited.
    if (r.own == noOwn) r.own = keep(Own{loaded_.row(r.loaded), {}, Kind::Unchanged, 0});
    return owns_[r.own];
}

wire::Value RecordStore::value(std::size_t index, std::size_t column) const {
    const Record& r = records_[index];
    return r.own != noOwn ? owns_[r.own].values[column] : loaded_.value(r.loaded, column);
}

wire::Row RecordStore::values(std::size_t index) const {
    const Record& r = records_[index];
    return r.own != noOwn ? owns_[r.own].values : loaded_.row(r.loaded);
}

bool RecordStore::holds(std::size_t index, std::size_t column, const wire::Value& value) const {
    const Record& r = records_[index];
    return r.own != noOwn ? owns_[r.own].values[column] == value : loaded_.holds(r.loaded, column, value);
}

void RecordStore::insertPending(std::size_t index, wire::Row values) {
    Record record;
    // A pending row has no log number and is not counted as a change until write() makes it
    // Inserted.
    record.own = keep(Own{std::move(values), {}, Kind::Pending, 0});
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), record);
}

void RecordStore::discardPending(std::size_t index) {
    // Rows of any other kind are left alone.
    if (!pending(index)) return;
    release(records_[index]);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecordStore::write(std::size_t index, wire::Row values) {
    Own& r = own(records_[index]);
    switch (r.kind) {
        case Kind::Pending:
            r.kind = Kind::Inserted;
            r.logged = nextLogged_++;
            ++changeCount_;
            break;
        case Kind::Unchanged:
            // Writing equal values logs nothing and leaves the count as it was.
            if (values == r.values) break;
            // The old values must be saved here, before the end of the method overwrites them.
            // Later writes keep this first original, so the delta compares with the row as loaded
            // or last merged.
            r.original = std::move(r.values);
            r.kind = Kind::Modified;
            r.logged = nextLogged_++;
            ++changeCount_;
            break;
        case Kind::Modified:
            // Writing the original values back undoes the change: 5 to 7 and then to 5 leaves the
            // row Unchanged and the count one lower.
            if (values == r.original) {
                r.original.clear();
                r.kind = Kind::Unchanged;
                --changeCount_;
            }
            break;
        case Kind::Inserted: break;
    }
    r.values = std::move(values);
}

void RecordStore::remove(std::size_t index) {
    auto it = records_.begin() + static_cast<std::ptrdiff_t>(index);
    switch (kind(*it)) {
        case Kind::Pending: break;
        // An insert that is removed again leaves no trace, so the delta mentions neither.
        case Kind::Inserted: --changeCount_; break;
        case Kind::Unchanged:
            // own() makes a copy of the loaded values if there is none yet, and they are moved
            // straight into deleted_. The position goes with them so cancelAll() can put the row
            // back in its place.
            deleted_.push_back({std::move(own(*it).values), it->position, nextLogged_++});
            ++changeCount_;
            break;
        case Kind::Modified:  // one change, where the modification stood in the log
            deleted_.push_back({std::move(owns_[it->own].original), it->position, owns_[it->own].logged});
            break;
    }
    // Must come before the erase, which discards the only record of which place in owns_ to free.
    release(*it);
    records_.erase(it);
}

wire::Delta RecordStore::delta(std::vector<wire::FieldDef> fields) const {
    std::vector<std::pair<std::uint64_t, wire::DeltaRow>> log;
    for (const auto& record : records_) {
        if (record.own == noOwn) continue;
        const Own& r = owns_[record.own];
        if (r.kind == Kind::Inserted) {
            wire::DeltaRow d;
            d.status = wire::RowStatus::Inserted;
            d.current.assign(r.values.begin(), r.values.end());
            log.emplace_back(r.logged, std::move(d));
        } else if (r.kind == Kind::Modified) {
            wire::DeltaRow d;
            d.status = wire::RowStatus::Modified;
            d.original = r.original;
            d.current.resize(r.values.size());
            // Only columns that differ are filled in: changing (1, "a") to (1, "b") sets just the
            // second entry, and the first keeps its default.
            for (std::size_t i = 0; i < r.values.size(); ++i)
                if (r.values[i] != r.original[i]) d.current[i] = r.values[i];
            log.emplace_back(r.logged, std::move(d));
        }
    }
    for (const auto& r : deleted_) {
        wire::DeltaRow d;
        d.status = wire::RowStatus::Deleted;
        d.original = r.original;
        log.emplace_back(r.logged, std::move(d));
    }
    // Rows were gathered in table order with deletions last; sorting by log number gives the order
    // in which the changes began.
    std::sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    wire::Delta delta;
    delta.fields = std::move(fields);
    delta.rows.reserve(log.size());
    for (auto& entry : log) delta.rows.push_back(std::move(entry.second));
    return delta;
}

void RecordStore::merge() {
    for (auto& r : records_) {
        // A pending row is not in the delta, so it stays pending after the merge.
        if (r.own == noOwn || owns_[r.own].kind == Kind::Pending) continue;
        // The current values stay in the Own entry as the new baseline; loaded_ is not rewritten
        // and the record must keep its entry.
        owns_[r.own].kind = Kind::Unchanged;
        owns_[r.own].original.clear();
    }
    deleted_.clear();
    changeCount_ = 0;
    // Gives rows inserted since the last numbering a position that cancelAll() can sort and find
    // them by.
    renumber();
}

std::size_t RecordStore::cancelAll(std::size_t current) {
    // The row at `current` is found again by its position, which only rows loaded or merged have.
    const bool keeps = current < records_.size() &&
                       (kind(records_[current]) == Kind::Unchanged || kind(records_[current]) == Kind::Modified);
    const std::uint32_t keptPosition = keeps ? records_[current].position : 0;
    std::vector<Record> kept;
    kept.reserve(records_.size() + deleted_.size());
    for (auto& r : records_) {
        const Kind k = kind(r);
        if (k == Kind::Pending || k == Kind::Inserted) {
            // Places freed here can be taken by the deleted rows restored below.
            release(r);
            continue;
        }
        if (k == Kind::Modified) {
            Own& o = owns_[r.own];
            o.values = std::move(o.original);
            o.original.clear();
            o.kind = Kind::Unchanged;
        }
        kept.push_back(r);
    }
    for (auto& d : deleted_) {
        // Restored rows go to the end first. If position 1 of 0, 1, 2 was deleted, kept reads 0,
        // 2, 1 until the sort. Without deletions the order is already right.
        Record record;
        record.position = d.position;
        record.own = keep(Own{std::move(d.original), {}, Kind::Unchanged, 0});
        kept.push_back(record);
    }
    if (!deleted_.empty())
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a.position < b.position; });
    // When the current row was pending or inserted it is gone, so the same index is used, held to
    // the last row. An empty result gives 0.
    std::size_t index = kept.empty() ? 0 : std::min(current, kept.size() - 1);
    if (keeps)
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i].position == keptPosition) index = i;
    records_ = std::move(kept);
    deleted_.clear();
    changeCount_ = 0;
    return index;
}

}  // namespace vcl
