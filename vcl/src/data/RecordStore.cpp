#include "vcl/data/RecordStore.h"

#include <algorithm>

namespace vcl {

void RecordStore::replace(std::vector<wire::Row> rows) {
    records_.clear();
    records_.reserve(rows.size());
    for (auto& row : rows) {
        auto record = std::make_unique<Record>();
        record->values = std::move(row);
        records_.push_back(std::move(record));
    }
    deleted_.clear();
    changeCount_ = 0;
    renumber();
}

void RecordStore::renumber() {
    for (std::size_t i = 0; i < records_.size(); ++i) records_[i]->position = i;
}

void RecordStore::insertPending(std::size_t index, wire::Row values) {
    auto record = std::make_unique<Record>();
    record->values = std::move(values);
    record->kind = Kind::Pending;
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), std::move(record));
}

void RecordStore::discardPending(std::size_t index) {
    if (records_[index]->kind == Kind::Pending) records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecordStore::write(std::size_t index, wire::Row values) {
    Record& r = *records_[index];
    switch (r.kind) {
        case Kind::Pending:
            r.kind = Kind::Inserted;
            r.logged = nextLogged_++;
            ++changeCount_;
            break;
        case Kind::Unchanged:
            if (values == r.values) break;
            r.original = std::move(r.values);
            r.kind = Kind::Modified;
            r.logged = nextLogged_++;
            ++changeCount_;
            break;
        case Kind::Modified:
            if (values == r.original) {
                r.original.clear();
                r.kind = Kind::Unchanged;
                --changeCount_;
            }
            break;
        case Kind::Inserted:
            break;
    }
    r.values = std::move(values);
}

void RecordStore::remove(std::size_t index) {
    auto it = records_.begin() + static_cast<std::ptrdiff_t>(index);
    Record& r = **it;
    switch (r.kind) {
        case Kind::Pending: break;
        case Kind::Inserted: --changeCount_; break;
        case Kind::Unchanged:
            deleted_.push_back({std::move(r.values), r.position, nextLogged_++});
            ++changeCount_;
            break;
        case Kind::Modified:  // one change, where the modification stood in the log
            deleted_.push_back({std::move(r.original), r.position, r.logged});
            break;
    }
    records_.erase(it);
}

wire::Delta RecordStore::delta(std::vector<wire::FieldDef> fields) const {
    std::vector<std::pair<std::uint64_t, wire::DeltaRow>> log;
    for (const auto& r : records_) {
        if (r->kind == Kind::Inserted) {
            wire::DeltaRow d;
            d.status = wire::RowStatus::Inserted;
            d.current.assign(r->values.begin(), r->values.end());
            log.emplace_back(r->logged, std::move(d));
        } else if (r->kind == Kind::Modified) {
            wire::DeltaRow d;
            d.status = wire::RowStatus::Modified;
            d.original = r->original;
            d.current.resize(r->values.size());
            for (std::size_t i = 0; i < r->values.size(); ++i)
                if (r->values[i] != r->original[i]) d.current[i] = r->values[i];
            log.emplace_back(r->logged, std::move(d));
        }
    }
    for (const auto& r : deleted_) {
        wire::DeltaRow d;
        d.status = wire::RowStatus::Deleted;
        d.original = r.original;
        log.emplace_back(r.logged, std::move(d));
    }
    std::sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    wire::Delta delta;
    delta.fields = std::move(fields);
    delta.rows.reserve(log.size());
    for (auto& entry : log) delta.rows.push_back(std::move(entry.second));
    return delta;
}

void RecordStore::merge() {
    for (auto& r : records_) {
        if (r->kind == Kind::Pending) continue;
        r->kind = Kind::Unchanged;
        r->original.clear();
    }
    deleted_.clear();
    changeCount_ = 0;
    renumber();
}

std::size_t RecordStore::cancelAll(std::size_t current) {
    const Record* keep = current < records_.size() ? records_[current].get() : nullptr;
    std::vector<std::unique_ptr<Record>> kept;
    kept.reserve(records_.size() + deleted_.size());
    for (auto& r : records_) {
        if (r->kind == Kind::Pending || r->kind == Kind::Inserted) continue;
        if (r->kind == Kind::Modified) {
            r->values = std::move(r->original);
            r->original.clear();
            r->kind = Kind::Unchanged;
        }
        kept.push_back(std::move(r));
    }
    for (auto& d : deleted_) {
        auto record = std::make_unique<Record>();
        record->values = std::move(d.original);
        record->position = d.position;
        kept.push_back(std::move(record));
    }
    if (!deleted_.empty())
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->position < b->position; });
    std::size_t index = kept.empty() ? 0 : std::min(current, kept.size() - 1);
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].get() == keep) index = i;
    records_ = std::move(kept);
    deleted_.clear();
    changeCount_ = 0;
    return index;
}

}  // namespace vcl
